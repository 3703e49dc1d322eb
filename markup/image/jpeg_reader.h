#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// JPEG pictures through libjpeg. The size comes from the header; the pixels are decoded at the
// smallest of libjpeg's reduced scales (1/8, 1/4, 1/2) that still covers the preview and are
// averaged down to it row by row, so that a large photo costs a fraction of its full size in
// time and only a few rows of memory. A damaged or truncated file is an error, never an exit of
// the program.
namespace jpeg_reader {

struct Result {
    bool ok = false;
    QSize size;   // the picture's own width and height
    QImage image; // the picture at its preview size in the box; null when only the header was read
    QString error;
};

// True when the bytes start like a JPEG file (SOI followed by a marker).
bool hasSignature(QByteArrayView head);

// Reads from the device's current position; an empty box reads the header only.
Result read(QIODevice& device, QSize box);

// The libjpeg reduction (1, 2, 4 or 8) that keeps a picture of `size` at least `cover` large
// where the picture itself is.
int reduction(QSize size, QSize cover);

} // namespace jpeg_reader
