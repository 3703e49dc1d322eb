/*
 * Gives the JPEG reader's failure code a translated reason, worded without a capital or full stop
 * because the picture loader puts it in brackets inside its own message.
 */
#include "markup/image/jpeg_messages.h"

#include <QCoreApplication>

#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace jpeg_messages {

namespace {

// A free function has no class to supply a translation context, so the context is named here;
// translations are looked up under it.
QString tr(const char* text) {
    return QCoreApplication::translate("JpegMessages", text);
}

} // namespace

QString text(int code, const QString& libraryText, int mostScans) {
    switch (code) {
    // Being negative, this code cannot clash with libjpeg's, which count up from zero. It alone
    // uses mostScans: a limit of 500 is reported as more than 500 scans.
    case kTooManyScans:
        return tr("в файле больше %1 проходов рисунка").arg(mostScans);
    // To libjpeg the JWRN codes are mere warnings; the reader's emitMessage() turns these two into
    // failures, so they arrive here as well.
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
        return tr("файл кончается раньше рисунка");
    case JWRN_HIT_MARKER:
        return tr("данные рисунка обрываются раньше срока");
    case JERR_INPUT_EMPTY:
        return tr("файл пуст");
    case JERR_NO_SOI:
        return tr("это не файл JPEG");
    case JERR_OUT_OF_MEMORY:
        return tr("не хватает памяти для рисунка");
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return tr("рисунок слишком велик");
    case JERR_SOF_UNSUPPORTED:
    case JERR_BAD_PRECISION:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_EMPTY_IMAGE:
    case JERR_BAD_DCTSIZE:
        return tr("такой вид JPEG не поддерживается");
    case JERR_BAD_HUFF_TABLE:
    case JERR_BAD_J_COLORSPACE:
    case JERR_BAD_LENGTH:
    case JERR_BAD_SAMPLING:
    case JERR_BAD_COMPONENT_ID:
    case JERR_BAD_PROGRESSION:
    case JERR_COMPONENT_COUNT:
    case JERR_DHT_INDEX:
    case JERR_DQT_INDEX:
    case JERR_NO_HUFF_TABLE:
    case JERR_NO_QUANT_TABLE:
    case JERR_SOF_DUPLICATE:
    case JERR_SOI_DUPLICATE:
    case JERR_SOS_NO_SOF:
    case JERR_UNKNOWN_MARKER:
    case JERR_EOI_EXPECTED:
    case JERR_NO_IMAGE:
        return tr("строение файла JPEG нарушено");
    default:
        return libraryText;
    }
}

} // namespace jpeg_messages
