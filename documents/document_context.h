#pragma once

#include "core/command_id.h"
#include "core/program_folder.h"

#include <QString>

#include <functional>

class CodeEditor;
class HighlightSchemes;
class IniFile;
class Prompter;
class QAction;
class QDialog;
class QListWidget;
class QMenu;
class QWidget;
struct DocumentState;
struct Options;

// What the document commands work on, handed over by the main window: documents/ never sees the
// window itself. What they tell the window goes out as signals of DocumentsController.
struct DocumentContext {
    CodeEditor& editor;
    DocumentState& state;
    IniFile& ini;
    Options& options; // live: "CopyFile" is read at each command
    Prompter& prompter;
    ProgramFolder folder;
    QWidget* window = nullptr; // parent of the file, printer and message windows

    std::function<QString()> documentFileName; // status panel 0's text
    std::function<void(CommandId)> runCommand;
    std::function<QAction*(CommandId)> action;
    std::function<QDialog*(const QString&)> programWindow; // by objectName
    QMenu* journalMenu = nullptr;                          // "Из журнала"
    QListWidget* journalList = nullptr;                    // kept in step with the journal
    // The five highlighting schemes; nullptr while there are none to choose from.
    std::function<HighlightSchemes*()> schemes;
};
