#pragma once

#include "core/line_ends.h"
#include "core/text_encoding.h"

#include <QString>

#include <functional>
#include <optional>

class CodeEditor;

struct DocumentLoad {
    bool ok = false;
    QString error; // why the file could not be read
    text_encoding::TextEncoding encoding;
    bool replaced = false; // bytes not valid in the encoding became U+FFFD
    // The file's own line ends (the editor holds CR LF), and whether its last line has one.
    line_ends::LineEnd lineEnd = line_ends::LineEnd::CrLf;
    bool finalLineBreak = true;
};

// Reads a document file into the editor in pieces, without a copy of the whole file or text on
// the way: a first pass decides the encoding (unless one is given) and measures the text in the
// editor's form, so that the editor reserves its buffers once; beforeText then learns the
// encoding, and a second pass decodes the pieces (text_encoding::Decoder) straight into the
// editor. On failure the editor keeps its text.
DocumentLoad
readDocumentInto(const QString& path, CodeEditor& editor,
                 std::optional<text_encoding::TextEncoding> encoding = {},
                 const std::function<void(text_encoding::TextEncoding)>& beforeText = {});
