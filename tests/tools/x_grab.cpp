// Grabs what an X server shows, for the real-window tests: a window as it is on the screen
// (with whatever shows through or around it), or a rectangle of the screen.
//   tw_xgrab WINDOW OUT.(ppm|png)        e.g. tw_xgrab 0x400007 shot.png
//   tw_xgrab X Y WIDTH HEIGHT OUT.(ppm|png)
// A .ppm is plain binary RGB, for scripts without an image library.
#include <QFile>
#include <QImage>

// After Qt's headers: Xlib defines macros (Bool, Status, CursorShape) that Qt's names clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::fputs("usage: tw_xgrab WINDOW OUT | tw_xgrab X Y W H OUT\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("tw_xgrab: no X display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    if (argc == 3) {
        const Window w = Window(std::strtoul(argv[1], nullptr, 0));
        XWindowAttributes a;
        Window child;
        if (!XGetWindowAttributes(display, w, &a) ||
            !XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child)) {
            std::fputs("tw_xgrab: no such window\n", stderr);
            return 1;
        }
        width = unsigned(a.width);
        height = unsigned(a.height);
    } else {
        x = std::atoi(argv[1]);
        y = std::atoi(argv[2]);
        width = unsigned(std::atoi(argv[3]));
        height = unsigned(std::atoi(argv[4]));
    }
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fputs("tw_xgrab: the area is not on the screen\n", stderr);
        return 1;
    }
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    for (int row = 0; row < int(height); ++row)
        for (int col = 0; col < int(width); ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            picture.setPixel(col, row,
                             qRgb(int((p & image->red_mask) >> 16),
                                  int((p & image->green_mask) >> 8), int(p & image->blue_mask)));
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    const QString out = QFile::decodeName(argv[argc - 1]);
    if (out.endsWith(QLatin1String(".ppm"))) {
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QByteArray("P6\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) +
                "\n255\n");
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        for (int row = 0; row < rgb.height(); ++row)
            f.write(reinterpret_cast<const char*>(rgb.constScanLine(row)), rgb.width() * 3);
        return f.error() == QFile::NoError ? 0 : 1;
    }
    return picture.save(out) ? 0 : 1;
}
