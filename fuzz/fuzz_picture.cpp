// The image dialog's picture path on arbitrary bytes: libjpeg's header and scaled decoding with
// the program's error handling, the dispatch by content, and the history file format. No crash,
// no exit, no leak; a picture that loads has the preview size its header promises.
#include "fuzz/fuzz_application.h"
#include "markup/history_file.h"
#include "markup/image/jpeg_reader.h"
#include "markup/image/picture_loader.h"
#include "markup/image/preview_size.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

QBuffer* open(QBuffer& buffer, const QByteArray& bytes) {
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    if (size < 1)
        return 0;
    // The first byte picks a box, so that every reduction and both fit directions are reached.
    const QSize box(1 + (data[0] & 0x0F) * 12, 1 + (data[0] >> 4) * 10);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    QBuffer header;
    const jpeg_reader::Result sized = jpeg_reader::read(*open(header, bytes), QSize());
    check(sized.image.isNull());

    QBuffer whole;
    const jpeg_reader::Result decoded = jpeg_reader::read(*open(whole, bytes), box);
    if (decoded.ok) {
        check(sized.ok && decoded.size == sized.size);
        check(decoded.image.size() == picture::previewSize(decoded.size, box));
    } else {
        check(decoded.image.isNull() && !decoded.error.isEmpty());
    }

    // Through the dispatch only the JPEG way: Qt's own readers are not this program's code.
    if (jpeg_reader::hasSignature(bytes)) {
        QBuffer dispatched;
        const picture::Loaded loaded = picture::read(*open(dispatched, bytes), box);
        check(loaded.ok == decoded.ok);
    }

    const QStringList names = HistoryFile::decode(bytes);
    check(HistoryFile::decode(HistoryFile::encode(names)) == names);
    return 0;
}
