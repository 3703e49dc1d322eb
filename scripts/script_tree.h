#pragma once

#include <QString>

class QTreeWidget;

// Fills the side panel's script list from Scripts/Baze.dat. A missing file is an empty list:
// false with an empty *error; a malformed one leaves the list empty and says why.
bool loadScriptTreeFile(const QString& path, QTreeWidget* tree, QString* error);
