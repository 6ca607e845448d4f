// The progressive decode at a reduced scale against libjpeg-turbo's own
// decode at that scale (djpeg), on a table of real encodings: the sampling
// of the colours, grey and CMYK, restart intervals, arithmetic coding, odd
// sizes and the scan scripts of several encoders; and what it does with a
// file cut short.
#include "encoded_pictures.h"
#include "fixtures.h"
#include "jpeg/scaled_progressive_jpeg.h"
#include "run_tool.h"
#include "unusual_jpegs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const auto Later = std::chrono::steady_clock::now() + std::chrono::hours(1);

// A scene with fine texture, as photos have, so that the high frequencies
// that a reduced decode leaves out are there to leave out.
QImage Scene(int width, int height) {
    QImage picture = ScenePicture(width, height).convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < 3 * width; ++x)
            line[x] = uchar(std::clamp(line[x] + int((x * 7 + y * 13) % 23) - 11, 0, 255));
    }
    return picture;
}

// The decode, or a null picture when it did not end whole.
QImage Decoded(const QByteArray& jpeg, int eighths, QSize size, ScaledDecodeEnd* end = nullptr) {
    QImage picture(size, QImage::Format_RGB888);
    int y = 0;
    const ScaledDecodeEnd ended =
        DecodeScaledProgressiveJpeg(jpeg, eighths, size, Later, [&](const uchar* row) {
            if (y < size.height())
                std::memcpy(picture.scanLine(y), row, size_t(size.width()) * 3);
            ++y;
        });
    if (end)
        *end = ended;
    if (ended != ScaledDecodeEnd::Whole || y != size.height())
        return {};
    return picture;
}

// The PSNR of the pictures' luma, where the structure shows.
double LumaPsnr(const QImage& one, const QImage& other) {
    const QImage a = one.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = other.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::pow(a.constScanLine(y)[x] - b.constScanLine(y)[x], 2);
    const double mean = sum / (double(a.width()) * a.height());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// The largest difference of the pictures' mean red, green or blue, where a
// colour conversion's fault shows.
double ColourDifference(const QImage& one, const QImage& other) {
    double most = 0;
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                sum += one.constScanLine(y)[3 * x + c] - other.constScanLine(y)[3 * x + c];
        most = std::max(most, std::abs(sum) / (double(one.width()) * one.height()));
    }
    return most;
}

} // namespace

class TestScaledProgressive : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    QString File(const QString& name) const { return folder.filePath(name); }

    // The scene as a PPM for libjpeg-turbo's tools, and as they encode it.
    QByteArray Encoded(QSize size, const QStringList& options, const QString& transcode) {
        Scene(size.width(), size.height()).save(File("scene.ppm"));
        QString why;
        if (!RunTool("cjpeg",
                     options + QStringList{"-outfile", File("scene.jpg"), File("scene.ppm")}, &why))
            qFatal("%s", qPrintable(why));
        const QByteArray jpeg = ReadBytes(File("scene.jpg"));
        return transcode.isEmpty() ? jpeg : Transcoded(jpeg, transcode);
    }

    // The same coefficients as jpegtran writes them with these options.
    QByteArray Transcoded(const QByteArray& jpeg, const QString& transcode) {
        WriteBytes(File("unmoved.jpg"), jpeg);
        QString why;
        if (!RunTool("jpegtran",
                     transcode.split(' ') +
                         QStringList{"-outfile", File("moved.jpg"), File("unmoved.jpg")},
                     &why))
            qFatal("%s", qPrintable(why));
        return ReadBytes(File("moved.jpg"));
    }

    // libjpeg-turbo's decode at the scale, in RGB.
    QImage Reference(const QByteArray& jpeg, int eighths) {
        WriteBytes(File("given.jpg"), jpeg);
        QString why;
        if (!RunTool("djpeg",
                     {"-scale", QStringLiteral("%1/8").arg(eighths), "-ppm", "-outfile",
                      File("reference.ppm"), File("given.jpg")},
                     &why))
            qFatal("%s", qPrintable(why));
        return QImage(File("reference.ppm")).convertToFormat(QImage::Format_RGB888);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        WriteBytes(File("scans.txt"), "0 1 2: 0 0 0 2;\n"
                                      "0: 1 2 0 1;\n"
                                      "0: 3 9 0 1;\n"
                                      "0: 10 63 0 1;\n"
                                      "1: 1 63 0 0;\n"
                                      "2: 1 63 0 0;\n"
                                      "0 1 2: 0 0 2 1;\n"
                                      "0 1 2: 0 0 1 0;\n"
                                      "0: 1 63 1 0;\n");
    }

    // The same picture as libjpeg-turbo decodes it at each reduced scale:
    // its reduced transforms take a few more frequencies at some scales and
    // it upsamples chroma where this transforms it at the output's size, so
    // the two differ a little on fine texture (some 33 to 48 dB; 27 on the
    // few pixels of the smallest), never in
    // their colours or their place (the luma is compared, for the chroma
    // is kept at half the size at 4/8).
    void decodesAsLibjpegTurbo_data() {
        QTest::addColumn<QByteArray>("jpeg");
        const QSize size(1003, 751);
        const QStringList progressive{"-progressive", "-quality", "90"};
        QTest::newRow("cjpeg 4:2:0")
            << Encoded(size, progressive + QStringList{"-sample", "2x2"}, {});
        QTest::newRow("cjpeg 4:2:2")
            << Encoded(size, progressive + QStringList{"-sample", "2x1"}, {});
        QTest::newRow("cjpeg 4:4:4")
            << Encoded(size, progressive + QStringList{"-sample", "1x1"}, {});
        QTest::newRow("cjpeg 4:4:0")
            << Encoded(size, progressive + QStringList{"-sample", "1x2"}, {});
        QTest::newRow("cjpeg greyscale")
            << Encoded(size, progressive + QStringList{"-grayscale"}, {});
        QTest::newRow("cjpeg restart every 3 MCUs")
            << Encoded(size, progressive + QStringList{"-restart", "3B"}, {});
        QTest::newRow("cjpeg restart every row")
            << Encoded(size, progressive + QStringList{"-restart", "1"}, {});
        QTest::newRow("cjpeg script of refinements")
            << Encoded(size, {"-quality", "90", "-scans", File("scans.txt")}, {});
        QTest::newRow("jpegtran -progressive")
            << Encoded(size, {"-quality", "85"}, QStringLiteral("-progressive"));
        QTest::newRow("jpegtran -progressive -restart 2")
            << Encoded(size, {"-quality", "85"}, QStringLiteral("-progressive -restart 2"));
        QTest::newRow("jpegtran -progressive -arithmetic")
            << Encoded(size, {"-quality", "85"}, QStringLiteral("-progressive -arithmetic"));
        QTest::newRow("arithmetic, restart every 2 MCUs") << Encoded(
            size, {"-quality", "85"}, QStringLiteral("-progressive -arithmetic -restart 2B"));
        QTest::newRow("arithmetic, restart every row") << Encoded(
            size, {"-quality", "85"}, QStringLiteral("-progressive -arithmetic -restart 1"));
        QTest::newRow("arithmetic greyscale") << Encoded(
            size, {"-quality", "90", "-grayscale"}, QStringLiteral("-progressive -arithmetic"));
        QTest::newRow("arithmetic 4:4:4") << Encoded(size, {"-quality", "90", "-sample", "1x1"},
                                                     QStringLiteral("-progressive -arithmetic"));
        QTest::newRow("arithmetic script of refinements")
            << Encoded(size, {"-quality", "90", "-arithmetic", "-scans", File("scans.txt")}, {});
        QTest::newRow("arithmetic odd size 17 x 9")
            << Encoded(QSize(17, 9), progressive + QStringList{"-arithmetic"}, {});
        QTest::newRow("odd size 17 x 9") << Encoded(QSize(17, 9), progressive, {});
        QTest::newRow("one pixel") << Encoded(QSize(1, 1), progressive, {});
        QTest::newRow("one column") << Encoded(QSize(1, 300), progressive, {});
        QTest::newRow("the toolkit's writer")
            << JpegBytes(Scene(size.width(), size.height()), true);
        QTest::newRow("CMYK") << LibjpegBytes(Scene(401, 301),
                                              {.colours = JpegCoding::Cmyk, .progressive = true});
        QTest::newRow("YCCK") << LibjpegBytes(Scene(401, 301),
                                              {.colours = JpegCoding::Ycck, .progressive = true});
    }
    void decodesAsLibjpegTurbo() {
        QFETCH(QByteArray, jpeg);
        for (const int eighths : {1, 2, 4}) {
            const QImage reference = Reference(jpeg, eighths);
            const QImage ours = Decoded(jpeg, eighths, reference.size());
            QVERIFY2(!ours.isNull(), qPrintable(QStringLiteral("at %1/8").arg(eighths)));
            const double psnr = LumaPsnr(ours, reference);
            QVERIFY2(psnr > 25, qPrintable(QStringLiteral("%1 dB at %2/8").arg(psnr).arg(eighths)));
            const double colour = ColourDifference(ours, reference);
            QVERIFY2(colour < 2, qPrintable(QStringLiteral("%1 at %2/8").arg(colour).arg(eighths)));
        }
    }

    // The same coefficients coded arithmetically give the same picture to
    // the last bit: jpegtran moves them to Huffman coding as they are, scan
    // by scan, with the options given.
    void arithmeticCodingGivesWhatHuffmanGives_data() {
        QTest::addColumn<QByteArray>("arithmetic");
        QTest::addColumn<QString>("transcode");
        const QSize size(517, 389);
        const QStringList quality{"-quality", "92"};
        const auto row = [&](const char* name, const QStringList& options, const QString& scans) {
            QTest::newRow(name) << Encoded(size, options, scans + " -arithmetic") << scans;
        };
        row("4:2:0", quality, "-progressive");
        row("4:2:2", quality + QStringList{"-sample", "2x1"}, "-progressive");
        row("4:4:4", quality + QStringList{"-sample", "1x1"}, "-progressive");
        row("greyscale", quality + QStringList{"-grayscale"}, "-progressive");
        row("restart every 2 MCUs", quality, "-progressive -restart 2B");
        row("restart every row", quality, "-progressive -restart 1");
        row("script of refinements", quality, "-scans " + File("scans.txt"));
        row("refinements, restart every MCU", quality, "-restart 1B -scans " + File("scans.txt"));
        // Its own conditioning (DAC): Kx within the first AC band.
        QTest::newRow("conditioning of every table")
            << LibjpegBytes(Scene(401, 301), {.progressive = true,
                                              .arithmetic = true,
                                              .quality = 95,
                                              .dcLower = 2,
                                              .dcUpper = 5,
                                              .acKx = 2})
            << QStringLiteral("-progressive");
    }
    void arithmeticCodingGivesWhatHuffmanGives() {
        QFETCH(QByteArray, arithmetic);
        QFETCH(QString, transcode);
        QVERIFY(arithmetic.contains("\xFF\xCA"));
        const QByteArray huffman = Transcoded(arithmetic, transcode);
        QVERIFY(huffman.contains("\xFF\xC2"));
        const QSize size = QImage::fromData(huffman).size();
        for (const int eighths : {1, 2, 4}) {
            const QSize scaled((size.width() * eighths + 7) / 8, (size.height() * eighths + 7) / 8);
            const QImage expected = Decoded(huffman, eighths, scaled);
            QVERIFY(!expected.isNull());
            QCOMPARE(Decoded(arithmetic, eighths, scaled), expected);
        }
    }

    // A file cut short gives every row, grey where the data is missing, and
    // says so; kinds that libjpeg reads better are left to it; a file of
    // too many scans is stopped before the frame is gone through again.
    void theEndTellsWhatWasRead_data() {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("end");
        const QByteArray whole = Encoded(QSize(640, 480), {"-progressive"}, {});
        const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10);
        QTest::newRow("whole") << whole << int(ScaledDecodeEnd::Whole);
        QTest::newRow("cut short")
            << whole.left(whole.size() / 2) << int(ScaledDecodeEnd::CutShort);
        QTest::newRow("no end marker") << whole.chopped(2) << int(ScaledDecodeEnd::CutShort);
        const QByteArray arithmetic =
            Encoded(QSize(640, 480), {}, QStringLiteral("-progressive -arithmetic"));
        QTest::newRow("arithmetic") << arithmetic << int(ScaledDecodeEnd::Whole);
        QTest::newRow("arithmetic, too many scans")
            << arithmetic.chopped(2) + scan.repeated(20000) + arithmetic.right(2)
            << int(ScaledDecodeEnd::TooManyScans);
        QTest::newRow("arithmetic cut short")
            << arithmetic.left(arithmetic.size() / 2) << int(ScaledDecodeEnd::CutShort);
        QTest::newRow("arithmetic baseline")
            << Encoded(QSize(640, 480), {"-arithmetic"}, {}) << int(ScaledDecodeEnd::NotHandled);
        QTest::newRow("baseline") << Encoded(QSize(640, 480), {}, {})
                                  << int(ScaledDecodeEnd::NotHandled);
        // Chroma of a third of the luma's samples would need a transform of
        // six samples a block here, and of three at 1/8.
        QTest::newRow("sampled three to one")
            << Encoded(QSize(640, 480), {"-progressive", "-sample", "3x1"}, {})
            << int(ScaledDecodeEnd::NotHandled);
        QTest::newRow("too many scans") << whole.chopped(2) + scan.repeated(20000) + whole.right(2)
                                        << int(ScaledDecodeEnd::TooManyScans);
        QTest::newRow("not a JPEG") << QByteArray(5000, 'x') << int(ScaledDecodeEnd::Corrupt);
    }
    void theEndTellsWhatWasRead() {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, end);
        int rows = 0;
        const ScaledDecodeEnd ended = DecodeScaledProgressiveJpeg(jpeg, 2, QSize(160, 120), Later,
                                                                  [&](const uchar*) { ++rows; });
        QCOMPARE(int(ended), end);
        const bool given = ended == ScaledDecodeEnd::Whole || ended == ScaledDecodeEnd::CutShort;
        QCOMPARE(rows, given ? 120 : 0);
    }

    void theFuzzFilesDecodeSafely_data() {
        QTest::addColumn<QString>("path");
        for (const QString folder : {"scaled_progressive_corpus", "scaled_progressive_crashes"}) {
            const QDir files(QStringLiteral(KADRIX_FUZZ_FILES "/") + folder);
            for (const QFileInfo& file : files.entryInfoList(QDir::Files, QDir::Name))
                QTest::addRow("%s", qPrintable(folder + "/" + file.fileName())) << file.filePath();
        }
    }

    // The fuzzer's seeds and every file that once made the decoder fault:
    // at each scale, every row or none.
    void theFuzzFilesDecodeSafely() {
        QFETCH(QString, path);
        const QByteArray jpeg = ReadBytes(path);
        for (const int eighths : {1, 2, 4}) {
            const QSize size(2000, 1); // no seed's frame: only the refusal is read
            int rows = 0;
            DecodeScaledProgressiveJpeg(jpeg, eighths, size, Later, [&](const uchar*) { ++rows; });
            QCOMPARE(rows, 0);
            QBuffer file;
            file.setData(jpeg);
            const QSize frame = QImageReader(&file).size();
            if (frame.isEmpty())
                continue;
            const QSize real((frame.width() * eighths + 7) / 8, (frame.height() * eighths + 7) / 8);
            rows = 0;
            const ScaledDecodeEnd end = DecodeScaledProgressiveJpeg(jpeg, eighths, real, Later,
                                                                    [&](const uchar*) { ++rows; });
            const bool given = end == ScaledDecodeEnd::Whole || end == ScaledDecodeEnd::CutShort;
            QCOMPARE(rows, given ? real.height() : 0);
        }
    }

    // A file read a few bytes at a time, as the web copies read photos,
    // decodes to the same picture as its bytes in memory, and is gone
    // through once for each component: segments, scans and restart markers
    // straddle the window's refills.
    void aFileReadInPiecesDecodesAlike_data() {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("passes");
        const QSize size(1003, 751);
        const QByteArray restarts = Encoded(size, {"-progressive", "-restart", "1"}, {});
        const QByteArray script =
            Encoded(size, {"-quality", "90", "-scans", File("scans.txt")}, {});
        QTest::newRow("restart every row, 7 bytes a read") << restarts << 7 << 3;
        QTest::newRow("script of refinements, a byte a read") << script << 1 << 3;
        QTest::newRow("script of refinements, 65 537 bytes a read") << script << 65537 << 3;
        QTest::newRow("cut short, 5 bytes a read") << script.left(script.size() / 2) << 5 << 3;
        const QByteArray arithmetic = Encoded(
            size, {"-quality", "85"}, QStringLiteral("-progressive -arithmetic -restart 1"));
        QTest::newRow("arithmetic, restart every row, 7 bytes a read") << arithmetic << 7 << 3;
        QTest::newRow("arithmetic cut short, 2 bytes a read")
            << arithmetic.left(arithmetic.size() * 2 / 3) << 2 << 3;
        QTest::newRow("greyscale, 3 bytes a read")
            << Encoded(size, {"-progressive", "-grayscale"}, {}) << 3 << 1;
    }
    void aFileReadInPiecesDecodesAlike() {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, piece);
        QFETCH(int, passes);
        QBuffer buffer;
        buffer.setData(jpeg);
        const QSize frame = QImageReader(&buffer).size();
        for (const int eighths : {1, 4}) {
            const QSize size((frame.width() * eighths + 7) / 8, (frame.height() * eighths + 7) / 8);
            const auto rowsInto = [&](QImage& picture) {
                picture = QImage(size, QImage::Format_RGB888);
                picture.fill(Qt::black);
                return [&picture, y = 0](const uchar* row) mutable {
                    if (y < picture.height())
                        std::memcpy(picture.scanLine(y++), row, size_t(picture.width()) * 3);
                };
            };
            QImage fromMemory;
            const ScaledDecodeEnd memoryEnd =
                DecodeScaledProgressiveJpeg(jpeg, eighths, size, Later, rowsInto(fromMemory));
            qsizetype at = 0;
            int rewinds = 0;
            JpegWindow file(
                [&](std::uint8_t* into, std::size_t most) {
                    const std::size_t some =
                        std::min({most, std::size_t(piece), std::size_t(jpeg.size() - at)});
                    std::memcpy(into, jpeg.constData() + at, some);
                    at += qsizetype(some);
                    return some;
                },
                [&] {
                    at = 0;
                    ++rewinds;
                    return true;
                });
            QImage fromFile;
            const ScaledDecodeEnd fileEnd =
                DecodeScaledProgressiveJpeg(file, eighths, size, Later, rowsInto(fromFile));
            QCOMPARE(int(fileEnd), int(memoryEnd));
            QVERIFY(memoryEnd == ScaledDecodeEnd::Whole || memoryEnd == ScaledDecodeEnd::CutShort);
            QCOMPARE(fromFile, fromMemory);
            QCOMPARE(rewinds, passes);
        }
    }

    // A frame of another size than the one asked for gives no rows: the
    // file changed since its header was read.
    void aFrameOfAnotherSizeGivesNoRows() {
        int rows = 0;
        const ScaledDecodeEnd ended =
            DecodeScaledProgressiveJpeg(Encoded(QSize(640, 480), {"-progressive"}, {}), 2,
                                        QSize(161, 120), Later, [&](const uchar*) { ++rows; });
        QCOMPARE(int(ended), int(ScaledDecodeEnd::Corrupt));
        QCOMPARE(rows, 0);
    }

    // A camera's 24 megapixels, 4:2:0: libjpeg holds 72 MB of coefficients
    // at any scale; this decode keeps, a byte each and one component at a
    // time, what libjpeg-turbo's reduced transforms read: 49 of 64 at 4/8,
    // 25 of the luma's at 2/8, the DC alone and 25 of the chroma's at 1/8.
    void holdsWhatTheScaledPictureNeeds() {
        const std::vector<JpegSampling> sampling{{2, 2}, {1, 1}, {1, 1}};
        const qint64 libjpeg = qint64(6000 / 8) * (4000 / 8) * 64 * 2 * 3 / 2;
        const QSize photo(6000, 4000);
        QVERIFY(ScaledProgressiveBytes(photo, sampling, 4) < libjpeg * 4 / 10);
        QVERIFY(ScaledProgressiveBytes(photo, sampling, 2) < libjpeg * 2 / 10);
        QVERIFY(ScaledProgressiveBytes(photo, sampling, 1) < libjpeg / 10);
        QCOMPARE(ScaledProgressiveBytes(photo, sampling, 8), 0);
        QCOMPARE(ScaledProgressiveBytes(photo, {{4, 1}, {1, 1}, {1, 1}}, 4), 0);
    }
};

QTEST_GUILESS_MAIN(TestScaledProgressive)
#include "test_scaled_progressive.moc"
