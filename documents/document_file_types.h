#pragma once

#include <QStringList>

// The six file types of the main window's Open, Save As and new-window dialogs, in dialog order
// (type 1 = "Web документы" ... type 6 = "Все файла").
namespace document_file_types {

// What the dialogs show.
QStringList labels();
// Each label followed by the patterns the dialog filters by, for a FileRequest with
// patternsHidden set. Type 6 filters by "*": on this system "*.*" would skip names without a dot.
QStringList filters();
// The type whose patterns match the file's name (case-insensitive); 6 when none does.
int typeOfFile(const QString& path);

} // namespace document_file_types
