// The image dialog's picture handling without a window: preview sizes, libjpeg decoding, the
// chooser's filters and the history file format.

#include "markup/history_file.h"
#include "markup/image/jpeg_reader.h"
#include "markup/image/picture_loader.h"
#include "markup/image/preview_size.h"
#include "tests/support/jpeg_sample.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs one read over bytes in memory. The buffer lives only for this call, so the result must not
// refer back to it. setData comes before open because QBuffer takes no new data once it is open.
picture::Loaded readBytes(const QByteArray& bytes, QSize box = picture::kPreviewBox) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return picture::read(buffer, box);
}

// Colour distance: the largest difference of the three channels.
int distance(QColor a, QColor b) {
    // Taking the maximum keeps one badly wrong channel from being averaged away: (10, 200, 30)
    // against (12, 199, 30) gives 2. Alpha is not compared.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

} // namespace

// QtTest calls each private slot as a test, and a slot named X_data fills the table whose rows are
// run through X one at a time. The cases go from plain size arithmetic to decoding bytes from
// memory, then to file access, the chooser's filters and the history format. The pictures are made
// on the spot, so no sample files have to be kept.
class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void previewSize_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // The tighter ratio decides and fractions are cut, not rounded: 89/640 is below 73/480, so
        // the height is 480 * 89 / 640 = 66.75, which becomes 66.
        QTest::newRow("640x480 shrunk by its width") << QSize(640, 480) << QSize(89, 66);
        // The width already fits, so the height decides: 89 * 73 / 100 = 64.97, cut to 64.
        QTest::newRow("taller than wide shrunk by its height") << QSize(89, 100) << QSize(64, 73);
        QTest::newRow("smaller kept") << QSize(50, 40) << QSize(50, 40);
        QTest::newRow("exactly the box") << QSize(89, 73) << QSize(89, 73);
        QTest::newRow("one side larger") << QSize(200, 10) << QSize(89, 4);
        // 10 * 73 / 100000 would be cut to 0; the side is raised to 1 so that the preview is not
        // an empty image.
        QTest::newRow("never below a pixel") << QSize(10, 100000) << QSize(1, 73);
        // A zero side is not raised to one pixel like the row above: the answer is the invalid
        // QSize().
        QTest::newRow("no size") << QSize(0, 10) << QSize();
    }
    void previewSize() {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QCOMPARE(picture::previewSize(picture, picture::kPreviewBox), shown);
    }

    void reductionStillCoversThePreview_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("factor");
        // The preview is 89x59 and an eighth of the picture is 750x500, which still covers it.
        QTest::newRow("6000x4000") << QSize(6000, 4000) << 8;
        // An eighth would be 80x60, narrower than the 89x66 preview, so the factor stops at 4,
        // which gives 160x120.
        QTest::newRow("640x480") << QSize(640, 480) << 4;
        QTest::newRow("small") << QSize(50, 40) << 1;
        // Larger than the box, yet half of it is 50x40 and the preview needs 89x71, so it is
        // decoded in full.
        QTest::newRow("just above") << QSize(100, 80) << 1;
    }
    void reductionStillCoversThePreview() {
        QFETCH(QSize, size);
        QFETCH(int, factor);
        const QSize preview = picture::previewSize(size, picture::kPreviewBox);
        QCOMPARE(jpeg_reader::reduction(size, preview), factor);
    }

    // Each colour model libjpeg can hand back, baseline and progressive: the header's size, the
    // preview's size, and the preview's middle in the picture's own middle colour.
    void jpegDecodes_data() {
        QTest::addColumn<int>("components");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QColor>("middle");
        const QColor rgbMiddle(127, 127, 128);
        QTest::newRow("RGB") << 3 << false << QSize(640, 480) << QSize(89, 66) << rgbMiddle;
        QTest::newRow("RGB progressive")
            << 3 << true << QSize(640, 480) << QSize(89, 66) << rgbMiddle;
        QTest::newRow("RGB small") << 3 << false << QSize(30, 20) << QSize(30, 20) << rgbMiddle;
        // The height decides here: 300 * 73 / 600 = 36.5, cut to 36.
        QTest::newRow("grey") << 1 << false << QSize(300, 600) << QSize(36, 73)
                              << QColor(127, 127, 127);
        // Adobe CMYK is stored inverted: each channel times K.
        QTest::newRow("CMYK") << 4 << false << QSize(640, 480) << QSize(89, 66)
                              << QColor(127 * 128 / 255, 127 * 128 / 255, 128 * 128 / 255);
    }
    void jpegDecodes() {
        QFETCH(int, components);
        QFETCH(bool, progressive);
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        QFETCH(QColor, middle);
        jpeg_sample::Options options;
        options.components = components;
        options.progressive = progressive;
        options.quality = 95;
        const picture::Loaded l =
            readBytes(jpeg_sample::make(size.width(), size.height(), options));
        // Comes first so that a failed decode shows the reader's own text, and the pixel reads
        // below do not run on a null image.
        QVERIFY2(l.ok, qPrintable(l.error));
        QCOMPARE(l.size, size);
        QCOMPARE(l.preview.size(), shown);
        const QColor got = l.preview.pixelColor(shown.width() / 2, shown.height() / 2);
        // The tolerance of 12 absorbs what JPEG compression and scaling change; both colours are
        // printed on failure.
        QVERIFY2(distance(got, middle) <= 12, qPrintable(got.name() + " " + middle.name()));
        // The left edge is dark in the first channel, the right edge bright.
        if (components == 3) {
            // Catches swapped channels or a mirrored picture, which the nearly grey middle cannot
            // show.
            QVERIFY(l.preview.pixelColor(0, shown.height() / 2).red() < 40);
            QVERIFY(l.preview.pixelColor(shown.width() - 1, shown.height() / 2).red() > 215);
        }
    }

    void headerOnlyGivesTheSize() {
        QBuffer buffer;
        buffer.setData(jpeg_sample::make(321, 123));
        buffer.open(QIODevice::ReadOnly);
        // An invalid target size asks for the header alone: the size is reported and the image
        // stays null.
        const jpeg_reader::Result r = jpeg_reader::read(buffer, QSize());
        QVERIFY(r.ok);
        QCOMPARE(r.size, QSize(321, 123));
        QVERIFY(r.image.isNull());
    }

    // Damaged files are errors, never a grey-filled picture, a crash or an exit.
    void damagedFilesAreErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = jpeg_sample::make(640, 480, {3, false, 90, 20});
        // The first 20 bytes are left alone, so the data still starts as a JPEG; the 200 bytes
        // after them are overwritten.
        QByteArray corrupt = good;
        for (int i = 20; i < 220; ++i)
            corrupt[i] = '\x5A';
        QTest::newRow("corrupt header") << corrupt;
        QTest::newRow("truncated") << good.left(good.size() / 2);
        // Cutting a fixed 3000 bytes requires the sample to be at least that long, as chopped()
        // has no defined result otherwise.
        QTest::newRow("truncated progressive")
            << jpeg_sample::make(640, 480, {3, true, 90, 20}).chopped(3000);
        QTest::newRow("signature only") << QByteArray("\xFF\xD8\xFF", 3);
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("<html>hello</html>");
    }
    // A failure has to be complete: the flag, a null preview and a text. For data with the JPEG
    // signature the text may hold no Latin letters once the word JPEG is taken out, which catches
    // an untranslated libjpeg message. Other data is exempt from that check.
    void damagedFilesAreErrors() {
        QFETCH(QByteArray, bytes);
        const picture::Loaded l = readBytes(bytes);
        QVERIFY(!l.ok);
        QVERIFY(l.preview.isNull());
        QVERIFY(!l.error.isEmpty());
        // The decoder's reason is given in Russian too.
        if (jpeg_reader::hasSignature(bytes))
            QVERIFY2(!QString(l.error)
                          .remove(QStringLiteral("JPEG"))
                          .contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(l.error));
    }

    // Pins the wording for a cut file, which the general test above leaves open.
    void truncatedJpegSaysSo() {
        const QByteArray good = jpeg_sample::make(640, 480, {3, false, 90, 20});
        const picture::Loaded l = readBytes(good.left(good.size() / 2));
        QVERIFY(!l.ok);
        QVERIFY2(l.error.contains(QStringLiteral("файл кончается раньше рисунка")),
                 qPrintable(l.error));
    }

    void otherKindsGoThroughQt() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&out, "PNG"));
        const picture::Loaded l = readBytes(png);
        QVERIFY2(l.ok, qPrintable(l.error));
        QCOMPARE(l.size, QSize(200, 100));
        // 100 * 89 / 200 = 44.5, cut to 44.
        QCOMPARE(l.preview.size(), QSize(89, 44));
        // PNG is lossless and the fill is uniform, so a tolerance of 2 is enough where JPEG needs
        // 12.
        QVERIFY(distance(l.preview.pixelColor(40, 20), QColor(10, 200, 30)) <= 2);
    }

    void filesThatAreNotRegularAreRefused() {
        QTemporaryDir dir;
        // The folder exists but is no file. It has to fail with a different message from a missing
        // path, which the last check compares.
        const picture::Loaded folder = picture::readFile(dir.path(), picture::kPreviewBox);
        QVERIFY(!folder.ok);
        const picture::Loaded missing =
            picture::readFile(dir.filePath("none.jpg"), picture::kPreviewBox);
        QVERIFY(!missing.ok);
        QVERIFY(missing.error != folder.error);
    }

    void chooserListsWhatLoads_data() {
        QTest::addColumn<QList<QByteArray>>("readable");
        QTest::addColumn<QStringList>("filters");
        // The reported "xpm" gets no entry, and the reported "jpeg" does not add a second JPEG
        // entry. The first filter joins the patterns of those that follow.
        QTest::newRow("bitmaps and PNG")
            << QList<QByteArray>{"bmp", "png", "jpeg", "xpm"}
            << QStringList{"Все рисунки (*.jpg *.jpeg *.bmp *.png)", "Рисунки JPEG (*.jpg *.jpeg)",
                           "Точечные рисунки (*.bmp)", "Рисунки PNG (*.png)"};
        QTest::newRow("metafiles when a reader is there")
            << QList<QByteArray>{"emf", "wmf"}
            << QStringList{"Все рисунки (*.jpg *.jpeg *.emf *.wmf)", "Рисунки JPEG (*.jpg *.jpeg)",
                           "Расширенные метафайлы (*.emf)", "Метафайлы (*.wmf)"};
        // JPEG does not depend on the reported formats, so even an empty list offers it.
        QTest::newRow("JPEG always")
            << QList<QByteArray>{}
            << QStringList{"Все рисунки (*.jpg *.jpeg)", "Рисунки JPEG (*.jpg *.jpeg)"};
    }
    void chooserListsWhatLoads() {
        QFETCH(QList<QByteArray>, readable);
        QFETCH(QStringList, filters);
        QCOMPARE(picture::chooserFilters(readable), filters);
    }

    void historyLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("last line without break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone LF and CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("duplicates and empty lines kept")
            << QByteArray("a\r\n\r\na\r\n") << QStringList{"a", "", "a"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        // Without a mark at the start the bytes are read as Windows-1251, one byte to a letter.
        QTest::newRow("Windows-1251") << QByteArray("C:\\\xD0\xE8\xF1\xF3\xED\xEA\xE8\\a.jpg\r\n")
                                      << QStringList{QStringLiteral("C:\\Рисунки\\a.jpg")};
        QTest::newRow("UTF-8 behind a byte-order mark")
            << QByteArray("\xEF\xBB\xBF/tmp/caf\xC3\xA9.jpg\r\n")
            << QStringList{QStringLiteral("/tmp/café.jpg")};
        // Only the first three bytes are taken as the mark; the other six decode to two U+FEFF
        // characters that belong to the name.
        QTest::newRow("marks past the first are text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF")
            << QStringList{QString(2, QChar(0xFEFF))};
        // In Windows-1251 this name would be the bytes EF BB BF, the mark itself, and reading it
        // back would lose the text. It therefore has to be stored as UTF-8 behind a real mark,
        // although each of its letters fits Windows-1251.
        QTest::newRow("Windows-1251 text that looks like the mark")
            << QByteArray("\xEF\xBB\xBF\xD0\xBF\xC2\xBB\xD1\x97\r\n")
            << QStringList{QStringLiteral("п»ї")};
    }
    void historyLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QCOMPARE(HistoryFile::decode(bytes), names);
        // The round trip compares names, not bytes: "a\nb\rc" is written back with CR LF breaks
        // but still gives the same three names.
        QCOMPARE(HistoryFile::decode(HistoryFile::encode(names)), names);
    }

    void historyStaysWindows1251WhileItCan() {
        QCOMPARE(HistoryFile::encode({QStringLiteral("/home/Рисунки/a.jpg"), "b"}),
                 QByteArray("/home/\xD0\xE8\xF1\xF3\xED\xEA\xE8/a.jpg\r\nb\r\n"));
        // These characters have no Windows-1251 code, so the file switches to UTF-8 and says so
        // with the mark.
        QVERIFY(HistoryFile::encode({QStringLiteral("/tmp/日本.png")}).startsWith("\xEF\xBB\xBF"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it, or the
// program does not link.
QTEST_MAIN(PictureTest)
#include "test_picture.moc"
