#pragma once

#include <functional>

class QWidget;
class DateTimeOptionStore;
class DocumentsController;
class TMAIN;

// The menu "Текст"'s tools (Action45, 46, 48, 49, 91, 92, 94), the date and time command
// (Action69) and the keyword editor.
// Returns where the date and time dialog stores its check box.
DateTimeOptionStore& wireTextTools(TMAIN& main, DocumentsController& documents);

// The windows TStatystic, TData and TTEGEdit, each created in its place among the program's
// windows.
QWidget* createStatisticsWindow(TMAIN& main);
QWidget* createDateTimeWindow(TMAIN& main, DateTimeOptionStore& store);
QWidget* createKeywordEditor(TMAIN& main);

// For the options dialog's "Редактировать теги": shows TTEGEdit modally, centred on the main
// window.
void showKeywordEditor(TMAIN& main);

// How the date/time dialog stores its check box on "Вставить" and "Отмена". The options dialog
// owns "Date&Time": it sets its date/time check box from `ask` and runs ApplyOptions. Until one
// is set (any time, before or after the windows are created), the value goes to the live
// options and straight to Setting.ini.
void setDateTimeOptionStore(DateTimeOptionStore& holder, std::function<void(bool ask)> store);
