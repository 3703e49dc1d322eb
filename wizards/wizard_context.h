#pragma once

class CodeEditor;
struct DocumentState;

// What the inserting wizards work on: the main window's editor and its document.
struct WizardTarget {
    CodeEditor& editor;
    DocumentState& document;
};
