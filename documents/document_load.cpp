#include "documents/document_load.h"

#include "core/cp1251.h"
#include "core/file_pieces.h"
#include "editor/code_editor.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// UTF-8 bytes of each Windows-1251 byte in the editor's form: a tab is four spaces, a line
// break two bytes (CR LF; an LF after a CR adds nothing, see below).
struct FormSizes {
    std::array<std::uint8_t, 256> bytes{};
    FormSizes() {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            bytes[size_t(b)] = std::uint8_t(cp1251::decode(QByteArrayView(&c, 1)).toUtf8().size());
        }
        bytes['\t'] = 4;
        bytes['\r'] = 2;
        bytes['\n'] = 2;
    }
};

// CR LF pairs within a piece (each counted 4 by the sizes above, 2 in the editor).
qsizetype crLfPairs(QByteArrayView piece) {
    qsizetype pairs = 0;
    const char* end = piece.data() + piece.size();
    for (const char* at = piece.data();
         (at = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)))) != nullptr;
         ++at) {
        if (at + 1 < end && at[1] == '\n')
            ++pairs;
    }
    return pairs;
}

// The editor's form of a piece, in UTF-8 bytes: exactly for Windows-1251; for UTF-8 an upper
// bound for valid text (the bytes themselves, tabs as four spaces, lone breaks as two bytes).
struct FormMeasure {
    qsizetype windows1251 = 0;
    qsizetype utf8 = 0;
    void add(QByteArrayView piece) {
        static const FormSizes sizes;
        const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
        qsizetype total = 0, tabs = 0, breaks = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            total += sizes.bytes[p[i]];
            tabs += p[i] == '\t';
            breaks += p[i] == '\r' || p[i] == '\n';
        }
        const qsizetype pairs = crLfPairs(piece);
        windows1251 += total - 2 * pairs;
        utf8 += piece.size() + 3 * tabs + breaks - 2 * pairs;
    }
};

} // namespace

DocumentLoad readDocumentInto(const QString& path, CodeEditor& editor,
                              std::optional<text_encoding::TextEncoding> encoding,
                              const std::function<void(text_encoding::TextEncoding)>& beforeText) {
    DocumentLoad result;
    FilePieces file(path);
    if (!file.open()) {
        result.error = file.error();
        return result;
    }
    QByteArray bytes;
    text_encoding::Detector detector;
    FormMeasure measure;
    line_ends::Counter lineEnds;
    while (!file.atEnd()) {
        if (!file.next(bytes)) {
            result.error = file.error();
            return result;
        }
        if (!encoding)
            detector.feed(bytes);
        measure.add(bytes);
        lineEnds.feed(bytes);
    }
    result.lineEnd = lineEnds.result();
    result.finalLineBreak = lineEnds.endsWithBreak();
    if (!file.rewind()) {
        result.error = file.error();
        return result;
    }
    result.encoding = encoding ? *encoding : detector.result();
    if (beforeText)
        beforeText(result.encoding);
    text_encoding::Decoder decoder(result.encoding);
    const qsizetype reserve = result.encoding.isUtf8() ? measure.utf8 : measure.windows1251;
    result.ok = editor.loadPieces(reserve, [&](QString& piece) {
        if (!file.next(bytes))
            return CodeEditor::Piece::Failed;
        piece = decoder(bytes);
        if (!file.atEnd())
            return CodeEditor::Piece::More;
        piece += decoder.finish();
        return CodeEditor::Piece::Last;
    });
    result.replaced = decoder.replaced();
    if (!result.ok)
        result.error = file.error();
    return result;
}
