#pragma once

#include "markup/markup_inserter.h"

#include <QDialog>

#include <span>

class IniFile;
class QCheckBox;

// TSymbol, "Вставить символ": thirty buttons that each put one numeric character reference in
// front of the main editor's selection, and "Закрывать при вставке", kept as "MAIN"/"SymbolClose".
class SymbolPalette : public QDialog {
    Q_OBJECT

public:
    struct Symbol {
        const char* button; // objectName
        int row;            // 1-based grid position
        int column;
        const char* reference; // inserted as it stands, with or without ";"
        char16_t character;    // what the button shows
    };
    // In grid order, row by row.
    static std::span<const Symbol> symbols();

    SymbolPalette(MarkupInserter inserter, IniFile& ini, QWidget* parent);

    void done(int result) override; // every way of closing ends here: the setting is saved

protected:
    void showEvent(QShowEvent* event) override;

private:
    void insert(const Symbol& symbol);

    MarkupInserter m_inserter;
    IniFile& m_ini;
    QCheckBox* m_closeOnInsert = nullptr;
};
