#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text rules of the code editor as plain functions over UTF-16 input and UTF-8 document
// bytes: no widget, Qt Core only.
namespace editor_text {

// Which characters stay themselves: Windows-1251's (the others become "&#N;"), or, in a document
// stored as UTF-8, every character.
enum class Characters { Windows1251, Any };

// A Scintilla document's bytes as its two halves on either side of the gap.
struct DocumentBytes {
    const char* first = nullptr;
    qsizetype firstSize = 0;
    const char* second = nullptr;
    qsizetype secondSize = 0;
    qsizetype size() const { return firstSize + secondSize; }
    char at(qsizetype i) const { return i < firstSize ? first[i] : second[i - firstSize]; }
};

// The document range [start, end) to replace by replacement (UTF-8) so that the document holds
// the editor's form of a whole text.
struct Difference {
    qsizetype start = 0;
    qsizetype end = 0;
    QByteArray replacement;
    bool isEmpty() const { return start == end && replacement.isEmpty(); }
};

// Bytes that continue a UTF-8 sequence (characters are the other bytes).
qsizetype continuationBytes(const char* utf8, qsizetype size);
// Characters in document bytes [from, to).
qsizetype characterCount(const DocumentBytes& document, qsizetype from, qsizetype to);
// The position count characters after from (the end of the document at most).
qsizetype positionAfterCharacters(const DocumentBytes& document, qsizetype from, qsizetype count);

// The document's text as UTF-16 followed by tail, decoded on several threads when large.
QString decodeDocument(const DocumentBytes& document, QStringView tail);

// Document bytes (as documentUtf8() gives them) as the Windows-1251 lines saveLines() writes.
QByteArray windows1251Lines(QByteArrayView documentUtf8);

// The editor's form of a piece of text as UTF-8: every line break CR LF, every tab four spaces,
// characters outside the set as "&#N;".
QByteArray editorForm(QStringView text, Characters characters = Characters::Windows1251);
// True when UTF-8 bytes are in the editor's form already.
bool isEditorForm(const char* utf8, qsizetype size,
                  Characters characters = Characters::Windows1251);
// The length of a whole text without its final line break (which adds no line).
qsizetype withoutFinalBreak(QStringView text);
// The smallest replacement (by common prefix and suffix) that makes the document hold the
// editor's form of a whole text (without its final line break).
Difference difference(QStringView text, const DocumentBytes& document,
                      Characters characters = Characters::Windows1251);

} // namespace editor_text
