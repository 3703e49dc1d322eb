#pragma once

#include <QStringList>

class Prompter;
class QWidget;

// The documents named on the command line after the first: each opens in a copy of the program
// of its own, as "Открыть в новом окне" does. A copy that cannot be started is reported, naming
// its file; the others are started all the same.
void openFurtherFiles(const QStringList& files, QWidget* window, Prompter& prompter);
