/*
 * Turns a file or device into a picture's true size plus a preview reduced to the box. readFile()
 * rejects what is not a regular file and passes the opened one to read(), which picks the decoder
 * by the first bytes. A failure at any step comes back as a Loaded whose ok is false, with a
 * translated reason for the caller to show.
 */
#include "markup/image/picture_loader.h"

#include "core/error_text.h"

#include "markup/image/jpeg_reader.h"
#include "markup/image/preview_size.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace picture {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Picture", text);
}

Loaded failure(const QString& error) {
    Loaded l;
    l.error = error;
    return l;
}

Loaded readWithQt(QIODevice& device, QSize box) {
    QImageReader reader(&device);
    // The content decides, not the file's extension: a PNG named as a bitmap still loads.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return failure(tr("вид рисунка не известен"));
    QSize size = reader.size();
    const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize);
    // A handler that can scale delivers the preview size directly, so the full-size image need not
    // be handed over first.
    if (scales && size.isValid() && !size.isEmpty())
        reader.setScaledSize(previewSize(size, box));
    QImage image = reader.read();
    if (image.isNull())
        return failure(tr("рисунок не прочитан (%1)").arg(reader.errorString()));
    // After scaled reading the image no longer tells the true size: 890 by 365 in an 89 by 73 box
    // arrives as 89 by 36, so the header's size is kept. In the other cases the image came at full
    // size and is measured itself.
    if (!size.isValid() || size.isEmpty() || !scales)
        size = image.size();
    if (size.isEmpty())
        return failure(tr("у рисунка нет размеров"));
    Loaded l;
    l.ok = true;
    l.size = size;
    // The aspect ratio can be ignored when scaling, because previewSize() has already worked the
    // proportions out.
    const QSize shown = previewSize(size, box);
    l.preview = image.size() == shown
                    ? std::move(image)
                    : image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return l;
}

// One row of the chooser's filters. The label is only marked for translation in the table;
// chooserFilters() translates it when the list is built.
struct Kind {
    const char* label;
    const char* patterns;
    const char* format; // Qt's reader format; nullptr: libjpeg
};

constexpr Kind kKinds[] = {
    {QT_TRANSLATE_NOOP("Picture", "Рисунки JPEG"), "*.jpg *.jpeg", nullptr},
    {QT_TRANSLATE_NOOP("Picture", "Точечные рисунки"), "*.bmp", "bmp"},
    {QT_TRANSLATE_NOOP("Picture", "Значки"), "*.ico", "ico"},
    {QT_TRANSLATE_NOOP("Picture", "Рисунки PNG"), "*.png", "png"},
    {QT_TRANSLATE_NOOP("Picture", "Рисунки GIF"), "*.gif", "gif"},
    {QT_TRANSLATE_NOOP("Picture", "Рисунки SVG"), "*.svg", "svg"},
    {QT_TRANSLATE_NOOP("Picture", "Расширенные метафайлы"), "*.emf", "emf"},
    {QT_TRANSLATE_NOOP("Picture", "Метафайлы"), "*.wmf", "wmf"},
};

} // namespace

Loaded read(QIODevice& device, QSize box) {
    // peek() leaves the bytes in the device, so whichever reader is picked still starts at the
    // beginning of the picture.
    if (jpeg_reader::hasSignature(device.peek(3))) {
        jpeg_reader::Result r = jpeg_reader::read(device, box);
        if (!r.ok)
            return failure(tr("рисунок JPEG повреждён или обрезан (%1)").arg(r.error));
        Loaded l;
        l.ok = true;
        l.size = r.size;
        l.preview = std::move(r.image);
        return l;
    }
    return readWithQt(device, box);
}

Loaded readFile(const QString& path, QSize box) {
    const QFileInfo info(path);
    if (!info.exists())
        return failure(tr("файл не найден"));
    if (!info.isFile())
        return failure(tr("это не обычный файл"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(tr("файл не открыт (%1)").arg(error_text::readable(file.errorString())));
    return read(file, box);
}

QStringList chooserFilters(const QList<QByteArray>& readable) {
    QStringList labels;
    QStringList all;
    for (const Kind& kind : kKinds) {
        if (kind.format && !readable.contains(QByteArray(kind.format)))
            continue;
        const QString patterns = QLatin1String(kind.patterns);
        labels.append(tr(kind.label) + QLatin1String(" (") + patterns + QLatin1Char(')'));
        all.append(patterns);
    }
    // Put in front last, once the loop has gathered the patterns of the kinds that load. With only
    // png readable the list is: all pictures, JPEG, PNG.
    labels.prepend(tr("Все рисунки") + QLatin1String(" (") + all.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
    return labels;
}

} // namespace picture
