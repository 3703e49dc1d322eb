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
// break two bytes (CR LF; an LF after a CR adds nothing).
struct FormSizes {
    std::array<std::uint8_t, 256> bytes{};
    FormSizes() {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString text = cp1251::decode(QByteArrayView(&c, 1));
            bytes[size_t(b)] = std::uint8_t(text.toUtf8().size());
        }
        bytes['\t'] = 4;
        bytes['\r'] = 2;
        bytes['\n'] = 2;
    }
};

qsizetype windows1251FormSize(QByteArrayView piece) {
    static const FormSizes sizes;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const qsizetype n = piece.size();
    qsizetype total = 0;
    for (qsizetype i = 0; i < n; ++i)
        total += sizes.bytes[p[i]];
    // An LF right after a CR belongs to it.
    for (const char* at = piece.data();
         (at = static_cast<const char*>(std::memchr(at, '\r', size_t(piece.data() + n - at)))) !=
         nullptr;
         ++at) {
        if (at + 1 < piece.data() + n && at[1] == '\n')
            total -= 2;
    }
    return total;
}

} // namespace

DocumentDecoder windows1251Decoder() {
    return {[](QByteArrayView piece, bool) { return cp1251::decode(piece); }, windows1251FormSize};
}

DocumentLoad readDocumentInto(const QString& path, CodeEditor& editor,
                              const DocumentDecoder& decoder) {
    DocumentLoad result;
    FilePieces file(path);
    if (!file.open()) {
        result.error = file.error();
        return result;
    }
    QByteArray bytes;
    qsizetype reserve = file.size();
    if (decoder.measure) {
        reserve = 0;
        while (!file.atEnd()) {
            if (!file.next(bytes)) {
                result.error = file.error();
                return result;
            }
            reserve += decoder.measure(bytes);
        }
        if (!file.rewind()) {
            result.error = file.error();
            return result;
        }
    }
    result.ok = editor.loadPieces(reserve, [&](QString& piece) {
        if (!file.next(bytes))
            return CodeEditor::Piece::Failed;
        const bool last = file.atEnd();
        piece = decoder.decode(bytes, last);
        return last ? CodeEditor::Piece::Last : CodeEditor::Piece::More;
    });
    if (!result.ok)
        result.error = file.error();
    return result;
}
