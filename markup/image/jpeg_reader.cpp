#include "markup/image/jpeg_reader.h"

#include "markup/image/jpeg_messages.h"
#include "markup/image/preview_size.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace jpeg_reader {

namespace {

// Progressive files make libjpeg keep every coefficient of the picture; beyond this the picture
// is refused rather than taking the machine's memory.
constexpr long kMemoryLimit = 256L * 1024 * 1024;
// A file of thousands of tiny progressive scans decodes for minutes; real files have a dozen.
constexpr int kMostScans = 500;
constexpr qint64 kChunk = 64 * 1024;

// Everything the decoding touches lives here, on the heap: a libjpeg error jumps straight back
// to read(), past any C++ object a decoding step might have had on its stack.
struct Decoder {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    int code = 0; // libjpeg's message code of the failure
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kChunk);
    bool created = false;

    std::vector<JSAMPLE> row;       // one decoded row
    std::vector<std::uint64_t> sum; // per preview column and channel, the row being gathered
    std::vector<std::uint64_t> count;
    QImage image;
    Result result;
};

Decoder& decoderOf(j_common_ptr cinfo) {
    return *static_cast<Decoder*>(cinfo->client_data);
}

// libjpeg's own handler ends the process; this one returns to read() instead.
[[noreturn]] void errorExit(j_common_ptr cinfo) {
    Decoder& d = decoderOf(cinfo);
    d.code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, d.message);
    std::longjmp(d.jump, 1);
}

// Warnings are silent, except data missing before the end of the picture (the file, or a
// segment of it, ends early): libjpeg would fill the rest with grey, and the file is truncated.
void emitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0)
        return;
    if (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER)
        errorExit(cinfo);
    ++cinfo->err->num_warnings;
}

void outputMessage(j_common_ptr) {}

void progressMonitor(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMostScans)
        return;
    Decoder& d = decoderOf(cinfo);
    d.code = jpeg_messages::kTooManyScans;
    std::snprintf(d.message, sizeof d.message, "More than %d scans", kMostScans);
    std::longjmp(d.jump, 1);
}

void initSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    Decoder& d = decoderOf(reinterpret_cast<j_common_ptr>(cinfo));
    const qint64 got = d.device->read(reinterpret_cast<char*>(d.buffer.data()), kChunk);
    if (got <= 0) {
        // As libjpeg's own sources do: warn (an error here, see emitMessage), insert an EOI.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        d.buffer[0] = 0xFF;
        d.buffer[1] = JPEG_EOI;
        d.source.next_input_byte = d.buffer.data();
        d.source.bytes_in_buffer = 2;
        return TRUE;
    }
    d.source.next_input_byte = d.buffer.data();
    d.source.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr& src = *cinfo->src;
    while (count > long(src.bytes_in_buffer)) {
        count -= long(src.bytes_in_buffer);
        (void)(*src.fill_input_buffer)(cinfo);
    }
    src.next_input_byte += count;
    src.bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

// One decoded row (RGB, or CMYK: Adobe's inverted, or plain) added to the preview row sums.
void gather(Decoder& d, JDIMENSION width, int previewWidth, bool cmyk) {
    const bool inverted = d.cinfo.saw_Adobe_marker;
    const JSAMPLE* in = d.row.data();
    for (JDIMENSION x = 0; x < width; ++x) {
        int r, g, b;
        if (cmyk) {
            int c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            r = c * k / 255;
            g = m * k / 255;
            b = y * k / 255;
            in += 4;
        } else {
            r = in[0];
            g = in[1];
            b = in[2];
            in += 3;
        }
        const size_t tx = size_t(std::uint64_t(x) * unsigned(previewWidth) / width);
        d.sum[tx * 3] += unsigned(r);
        d.sum[tx * 3 + 1] += unsigned(g);
        d.sum[tx * 3 + 2] += unsigned(b);
        ++d.count[tx];
    }
}

void flushRow(Decoder& d, int y) {
    uchar* out = d.image.scanLine(y);
    const int width = d.image.width();
    for (int x = 0; x < width; ++x) {
        const std::uint64_t n = std::max<std::uint64_t>(1, d.count[size_t(x)]);
        for (int c = 0; c < 3; ++c)
            out[x * 3 + c] = uchar(d.sum[size_t(x) * 3 + size_t(c)] / n);
    }
    std::fill(d.sum.begin(), d.sum.end(), 0);
    std::fill(d.count.begin(), d.count.end(), 0);
}

// The decoding steps, with no C++ object of their own on the stack (see Decoder).
void decode(Decoder& d, QSize box) {
    jpeg_read_header(&d.cinfo, TRUE);
    d.result.size = QSize(int(d.cinfo.image_width), int(d.cinfo.image_height));
    if (box.isEmpty()) {
        d.result.ok = true;
        return;
    }
    const QSize preview = picture::previewSize(d.result.size, box);
    d.cinfo.scale_num = 1;
    d.cinfo.scale_denom = unsigned(reduction(d.result.size, preview));
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d.cinfo);

    const JDIMENSION width = d.cinfo.output_width;
    const JDIMENSION height = d.cinfo.output_height;
    d.image = QImage(preview, QImage::Format_RGB888);
    if (d.image.isNull())
        ERREXIT(&d.cinfo, JERR_OUT_OF_MEMORY);
    d.row.assign(size_t(width) * (cmyk ? 4 : 3), 0);
    d.sum.assign(size_t(preview.width()) * 3, 0);
    d.count.assign(size_t(preview.width()), 0);
    int previewRow = 0;
    while (d.cinfo.output_scanline < height) {
        const JDIMENSION y = d.cinfo.output_scanline;
        JSAMPROW target = d.row.data();
        if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1)
            ERREXIT(&d.cinfo, JERR_INPUT_EOF);
        const int ty = int(std::uint64_t(y) * unsigned(preview.height()) / height);
        if (ty != previewRow) {
            flushRow(d, previewRow);
            previewRow = ty;
        }
        gather(d, width, preview.width(), cmyk);
    }
    flushRow(d, previewRow);
    jpeg_finish_decompress(&d.cinfo);
    d.result.image = std::move(d.image);
    d.result.ok = true;
}

} // namespace

bool hasSignature(QByteArrayView head) {
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 &&
           uchar(head[2]) == 0xFF;
}

int reduction(QSize size, QSize cover) {
    // libjpeg rounds reduced sizes up.
    auto reduced = [](int length, int f) { return (length + f - 1) / f; };
    int factor = 8;
    while (factor > 1 && (reduced(size.width(), factor) < std::min(cover.width(), size.width()) ||
                          reduced(size.height(), factor) < std::min(cover.height(), size.height())))
        factor /= 2;
    return factor;
}

Result read(QIODevice& device, QSize box) {
    const auto owner = std::make_unique<Decoder>();
    Decoder* const d = owner.get();
    d->device = &device;
    d->cinfo.err = jpeg_std_error(&d->errors);
    d->errors.error_exit = errorExit;
    d->errors.emit_message = emitMessage;
    d->errors.output_message = outputMessage;
    d->cinfo.client_data = d;

    if (setjmp(d->jump)) {
        if (d->created)
            jpeg_destroy_decompress(&d->cinfo);
        Result failed;
        failed.size = d->result.size;
        failed.error = jpeg_messages::text(d->code, QString::fromLocal8Bit(d->message), kMostScans);
        return failed;
    }
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->cinfo.mem->max_memory_to_use = kMemoryLimit;
    d->progress.progress_monitor = progressMonitor;
    d->cinfo.progress = &d->progress;
    d->source.init_source = initSource;
    d->source.fill_input_buffer = fillInputBuffer;
    d->source.skip_input_data = skipInputData;
    d->source.resync_to_restart = jpeg_resync_to_restart;
    d->source.term_source = termSource;
    d->cinfo.src = &d->source;

    decode(*d, box);
    jpeg_destroy_decompress(&d->cinfo);
    return std::move(d->result);
}

} // namespace jpeg_reader
