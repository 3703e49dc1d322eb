#pragma once

#include "core/prompter.h"

class QFileDialog;

// The program's file choosers as every window's rules give them: Qt's own dialog (the same on
// every desktop), no bar of places, the filters, the start file or else the user's home folder,
// and a size at which the size and date columns show whole.
void setUpFileDialog(QFileDialog& dialog, const Prompter::FileRequest& request);
