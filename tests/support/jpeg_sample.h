#pragma once

// JPEG files made on the spot with libjpeg, for the tests, the benchmark and the fuzz seeds:
// nothing depends on an image plugin being installed.

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpeg_sample {

struct Options {
    int components = 3; // 1 grey, 3 RGB, 4 CMYK (stored inverted, with an Adobe marker)
    bool progressive = false;
    int quality = 85;
    int noise = 0; // amplitude of pseudo-random noise, for photo-like entropy
};

// A diagonal gradient of width × height pixels.
inline QByteArray make(int width, int height, Options options = {}) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = options.components;
    cinfo.in_color_space = options.components == 1   ? JCS_GRAYSCALE
                           : options.components == 4 ? JCS_CMYK
                                                     : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(options.components));
    unsigned seed = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < options.components; ++c) {
                int v = c == 0 ? x * 255 / width : c == 1 ? y * 255 / height : 128;
                if (options.noise > 0) {
                    seed = seed * 1103515245u + 12345u;
                    v += int((seed >> 16) % unsigned(2 * options.noise + 1)) - options.noise;
                }
                row[size_t(x) * size_t(options.components) + size_t(c)] = JSAMPLE(v < 0     ? 0
                                                                                  : v > 255 ? 255
                                                                                            : v);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

} // namespace jpeg_sample
