#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class CodeEditor;

// How a document's bytes become text, piece by piece: decode takes consecutive pieces cut
// anywhere (a decoder of a multi-byte encoding keeps an unfinished sequence for the next piece;
// last is set for the final one). measure, when given, tells the size in UTF-8 bytes of the
// editor's form of a piece (an upper bound is fine), so that the editor reserves its buffers
// once; it runs over all pieces before decode does.
struct DocumentDecoder {
    std::function<QString(QByteArrayView piece, bool last)> decode;
    std::function<qsizetype(QByteArrayView piece)> measure;
};

// Windows-1251, byte for byte.
DocumentDecoder windows1251Decoder();

struct DocumentLoad {
    bool ok = false;
    QString error; // why the file could not be read
};

// Reads a document file into the editor in pieces: the file read once for its size in the
// editor's form and once for its text, which goes straight into the editor's buffer (no copy of
// the whole file or text on the way). On failure the editor keeps its text.
DocumentLoad readDocumentInto(const QString& path, CodeEditor& editor,
                              const DocumentDecoder& decoder = windows1251Decoder());
