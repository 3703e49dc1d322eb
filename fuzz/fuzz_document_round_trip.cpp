// The document text engine from open to save on arbitrary file bytes: the encoding is detected,
// the text takes the editor's form (CR LF, tabs as spaces, "&#N;" only in Windows-1251), and is
// encoded back. Properties: no crash; the saved file opens in the same encoding and saves to the
// same bytes again; a file already in the stored form (CR LF ends, no tabs) saves byte for byte.
#include "core/text_encoding.h"
#include "editor/editor_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Names the property that failed.
#define check(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (line %d)\n", #condition, __LINE__);         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

struct Saved {
    text_encoding::TextEncoding encoding;
    bool replaced = false;
    QByteArray bytes;
};

// Open (detect, decode, the editor's form) then Save (EditorText encoded).
Saved openAndSave(const QByteArray& file) {
    Saved s;
    s.encoding = text_encoding::detect(file);
    const QString text = text_encoding::decode(file, s.encoding, &s.replaced);
    const editor_text::Characters characters =
        s.encoding.isUtf8() ? editor_text::Characters::Any : editor_text::Characters::Windows1251;
    const QByteArray document = editor_text::editorForm(
        QStringView(text).first(editor_text::withoutFinalBreak(text)), characters);
    check(editor_text::isEditorForm(document.constData(), document.size(), characters));
    editor_text::DocumentBytes view;
    view.first = document.constData();
    view.firstSize = document.size();
    const QString editorText = editor_text::decodeDocument(view, u"\r\n");
    s.bytes = text_encoding::encode(editorText, s.encoding);
    return s;
}

bool inStoredForm(const QByteArray& file) {
    if (file.isEmpty() || !file.endsWith("\r\n") || file.contains('\t'))
        return false;
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' && (i + 1 >= file.size() || file[i + 1] != '\n'))
            return false;
        if (file[i] == '\n' && (i == 0 || file[i - 1] != '\r'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const Saved first = openAndSave(file);
    if (first.replaced)
        return 0; // a BOM before bytes that are not UTF-8: cannot survive, the user is told
    const Saved second = openAndSave(first.bytes);
    check(second.encoding == first.encoding);
    check(!second.replaced);
    check(second.bytes == first.bytes);
    if (inStoredForm(file))
        check(first.bytes == file);
    return 0;
}
