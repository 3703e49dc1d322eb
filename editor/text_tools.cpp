#include "editor/text_tools.h"

#include "core/rem_space.h"
#include "editor/code_editor.h"

namespace text_tools {

QString toUpperLatin(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString toLowerLatin(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return text;
}

QString trimBlanks(const QString& line) {
    qsizetype begin = 0, end = line.size();
    while (begin < end && line[begin].unicode() <= 32)
        ++begin;
    while (end > begin && line[end - 1].unicode() <= 32)
        --end;
    return line.mid(begin, end - begin);
}

QString collapseSpaces(const QString& line) {
    // The editor's lines hold only Windows-1251 characters, so the conversion to the library's
    // wide strings and back is exact.
    return remSpace(line);
}

Statistics statistics(qsizetype textLength, int lineCount) {
    return {int(textLength - 2 * qsizetype(lineCount)), lineCount};
}

} // namespace text_tools

TextTools::TextTools(CodeEditor& editor, std::function<bool()> archiveSnapshot, Progress progress)
    : m_editor(&editor), m_archiveSnapshot(std::move(archiveSnapshot)),
      m_progress(std::move(progress)) {}

void TextTools::upperCase() const {
    replaceSelection(&text_tools::toUpperLatin);
}

void TextTools::lowerCase() const {
    replaceSelection(&text_tools::toLowerLatin);
}

void TextTools::trimLines() const {
    eachLine(&text_tools::trimBlanks);
}

void TextTools::removeDoubleSpaces() const {
    eachLine(&text_tools::collapseSpaces);
}

void TextTools::replaceSelection(QString (*convert)(QString)) const {
    const QString converted = convert(m_editor->selectedText());
    int notified = 0;
    const QMetaObject::Connection counter =
        QObject::connect(m_editor, &CodeEditor::textEdited, m_editor, [&notified] { ++notified; });
    m_editor->beginUndoAction();
    m_editor->setSelectedText(converted);
    m_editor->endUndoAction();
    QObject::disconnect(counter);
    // Replacing nothing with nothing changes no character, yet the command counts as an edit.
    if (notified == 0)
        emit m_editor->textEdited();
}

void TextTools::eachLine(QString (*convert)(const QString&)) const {
    if (m_archiveSnapshot && !m_archiveSnapshot())
        return;
    const int count = m_editor->lineCount();
    if (m_progress.show)
        m_progress.show(count);

    // Caret and anchor as line and column, so that shorter lines leave them where they were.
    int anchorLine = 0, anchorColumn = 0, caretLine = 0, caretColumn = 0;
    const auto anchor = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const auto caret = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    m_editor->lineIndexFromPosition(anchor, &anchorLine, &anchorColumn);
    m_editor->lineIndexFromPosition(caret, &caretLine, &caretColumn);

    // The replacements stay out of the undo history; a history recorded before them would no
    // longer fit the text, so it goes too.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, false);
    for (int i = 0; i < count; ++i) {
        m_editor->replaceLine(i, convert(m_editor->line(i)));
        if (m_progress.setPosition)
            m_progress.setPosition(i);
    }
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, true);
    m_editor->clearUndoHistory();

    auto position = [this](int line, int column) {
        line = qBound(0, line, m_editor->lineCount() - 1);
        column = qMin(column, int(m_editor->line(line).size()));
        return m_editor->positionFromLineIndex(line, column);
    };
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, position(anchorLine, anchorColumn),
                            position(caretLine, caretColumn));
    if (m_progress.close)
        m_progress.close();
}
