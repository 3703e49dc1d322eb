#pragma once

#include <QSize>

namespace picture {

// The preview box of the image dialog.
inline constexpr QSize kPreviewBox(89, 73);

// How a picture shows in a box: a larger one shrunk to fit, keeping its proportions (each side
// rounded down, never below one pixel); a smaller one at its own size.
constexpr QSize previewSize(QSize picture, QSize box) {
    const long long w = picture.width();
    const long long h = picture.height();
    if (w <= 0 || h <= 0 || box.isEmpty())
        return QSize();
    if (w <= box.width() && h <= box.height())
        return picture;
    long long pw = box.width();
    long long ph = h * box.width() / w;
    if (ph > box.height()) { // the height limits
        ph = box.height();
        pw = w * box.height() / h;
    }
    return QSize(int(pw < 1 ? 1 : pw), int(ph < 1 ? 1 : ph));
}

} // namespace picture
