#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QIODevice;

// Pictures for the image dialog's preview: JPEG through libjpeg, every other kind through Qt's
// image readers, the kind told by the file's content. Each gives the picture's own size and the
// picture as it shows in the preview box.
namespace picture {

struct Loaded {
    bool ok = false;
    QSize size;     // width and height in pixels
    QImage preview; // previewSize(size, box)
    QString error;  // why it could not be loaded, for a message naming the file
};

Loaded read(QIODevice& device, QSize box);
// Only regular files are opened (a pipe or device would block or never end).
Loaded readFile(const QString& path, QSize box);

// The picture chooser's filters ("Label (*.a *.b)"): every kind together first, then each kind
// that loads here. `readable` are Qt's reader formats (QImageReader::supportedImageFormats());
// JPEG is always readable.
QStringList chooserFilters(const QList<QByteArray>& readable);

} // namespace picture
