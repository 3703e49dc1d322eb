#pragma once

#include <QStringList>

// The lines of the sample shown on the options dialog's colour page of scheme `index` (the
// HighlightSchemes order: HTML, JS, Basic, CSS, SQL).
QStringList optionSampleLines(int index);
