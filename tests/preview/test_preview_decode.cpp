// The decode of a preview without a screen: progressive JPEGs read from their
// DC scans, against the picture they were made from, cut short or corrupt.
#include "empty_scans.h"
#include "encoded_pictures.h"
#include "fixtures.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_segments.h"
#include "platform/disk/folder_listing.h"
#include "preview/preview_decode.h"
#include "preview/preview_progressive_jpeg.h"
#include "raw_file_name.h"
#include "second_writer.h"
#include "unusual_jpegs.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestPreviewDecode : public QObject {
    Q_OBJECT

    // Each case writes its files anew into this folder.
    QTemporaryDir root;
    QString photos;

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        photos = root.path() + "/";
        // The corrupt files make the toolkit's decoder warn at every turn.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    }

    void aProgressivePhotoLooksAsDecodedWhole_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        const QSize usual(1608, 1000);
        QTest::newRow("colour, chroma halved both ways") << QStringList{} << usual;
        QTest::newRow("colour, full chroma") << QStringList{"-sample", "1x1"} << usual;
        QTest::newRow("colour, chroma halved across") << QStringList{"-sample", "2x1"} << usual;
        QTest::newRow("grey") << QStringList{"-grayscale"} << usual;
        QTest::newRow("a restart every row") << QStringList{"-restart", "1"} << usual;
        QTest::newRow("a restart every block") << QStringList{"-restart", "1B"} << usual;
        QTest::newRow("RGB without colour transform") << QStringList{"-rgb"} << usual;
        QTest::newRow("sides in no whole blocks") << QStringList{} << QSize(1601, 997);
        // Each colour's DC in a scan of its own, in two steps of precision, as
        // some encoders order them.
        QTest::newRow("a DC scan per colour")
            << QStringList{"-scans", "scans.txt"} << QSize(1601, 997);
        QTest::newRow("arithmetic coding") << QStringList{"-arithmetic"} << usual;
        QTest::newRow("arithmetic coding, grey")
            << QStringList{"-arithmetic", "-grayscale"} << usual;
        QTest::newRow("arithmetic coding, a restart every row")
            << QStringList{"-arithmetic", "-restart", "1"} << QSize(1601, 997);
        QTest::newRow("arithmetic coding, a DC scan per colour")
            << QStringList{"-arithmetic", "-scans", "scans.txt"} << usual;
    }

    // Files as cjpeg writes them, each read from its DC scans, against the
    // picture they were made from.
    void aProgressivePhotoLooksAsDecodedWhole() {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        if (QStandardPaths::findExecutable("cjpeg").isEmpty())
            QSKIP("cjpeg (libjpeg-turbo-progs) is not installed");
        WriteBytes(photos + "scans.txt", "0: 0-0, 0, 1;\n1: 0-0, 0, 1;\n2: 0-0, 0, 1;\n"
                                         "0,1,2: 0-0, 1, 0;\n0: 1-63, 0, 0;\n1: 1-63, 0, 0;\n"
                                         "2: 1-63, 0, 0;\n");
        options.replaceInStrings(QRegularExpression("^scans.txt$"), photos + "scans.txt");
        const bool grey = options.contains("-grayscale");
        QImage scene = ScenePicture(size.width(), size.height());
        if (grey)
            scene = scene.convertToFormat(QImage::Format_Grayscale8)
                        .convertToFormat(QImage::Format_RGB32);
        QVERIFY(scene.save(photos + "scene.ppm", "PPM"));
        QProcess cjpeg;
        cjpeg.start("cjpeg",
                    QStringList{"-progressive", "-quality", "90"} + options +
                        QStringList{"-outfile", photos + "scene.jpg", photos + "scene.ppm"});
        QVERIFY(cjpeg.waitForFinished());
        QCOMPARE(cjpeg.exitCode(), 0);
        const QByteArray written = ReadBytes(photos + "scene.jpg");
        QVERIFY(written.contains(QByteArray("\xFF\xC2", 2)) ||
                written.contains(QByteArray("\xFF\xCA", 2)));

        // The picture keeps its proportions, as large as fits the box.
        const QSize fitted = size.scaled(QSize(121, 81), Qt::KeepAspectRatio);
        const QImage preview = DecodePreview(photos + "scene.jpg", QSize(121, 81));
        QCOMPARE(preview.size(), fitted);
        const QImage expected =
            scene.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(MeanDifference(preview.convertToFormat(QImage::Format_RGB32), expected) < 6,
                 qPrintable(QString::number(MeanDifference(preview, expected))));
    }

    void anUnusualJpegShowsItsPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        const QImage scene = ScenePicture(1608, 1000);
        const auto coded = [&scene](JpegCoding coding) { return LibjpegBytes(scene, coding); };
        const QByteArray baseline = JpegBytes(scene, false);
        const QByteArray progressive = JpegBytes(scene, true);
        const qsizetype metadata = 13 * 1024 * 1024;
        QTest::newRow("arithmetic coding") << coded({.arithmetic = true}) << true;
        QTest::newRow("arithmetic coding, progressive")
            << coded({.progressive = true, .arithmetic = true}) << true;
        QTest::newRow("CMYK") << coded({.colours = JpegCoding::Cmyk}) << true;
        QTest::newRow("CMYK, progressive")
            << coded({.colours = JpegCoding::Cmyk, .progressive = true}) << true;
        QTest::newRow("YCCK") << coded({.colours = JpegCoding::Ycck}) << true;
        QTest::newRow("YCCK, progressive")
            << coded({.colours = JpegCoding::Ycck, .progressive = true}) << true;
        QTest::newRow("13 MB of Exif and ICC") << WithMetadata(baseline, metadata) << true;
        QTest::newRow("13 MB of Exif and ICC, progressive")
            << WithMetadata(progressive, metadata) << true;
        QTest::newRow("a second picture after the end")
            << baseline + JpegBytes(ScenePicture(1608, 1000).mirrored(true, true), true) << true;
        QTest::newRow("12-bit samples")
            << ClaimingFrame(baseline, {.marker = 0xC1, .precision = 12}) << false;
        QTest::newRow("lossless") << ClaimingFrame(baseline, {.marker = 0xC3}) << false;
    }

    // Kinds that cameras seldom write show the picture they hold, whichever
    // decoder reads them; what libjpeg cannot read leaves the box empty.
    void anUnusualJpegShowsItsPicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        WriteBytes(photos + "unusual.jpg", bytes);
        const QImage preview = DecodePreview(photos + "unusual.jpg", QSize(121, 81));
        QCOMPARE(!preview.isNull(), shown);
        if (!shown)
            return;
        const QSize fitted = QSize(1608, 1000).scaled(QSize(121, 81), Qt::KeepAspectRatio);
        QCOMPARE(preview.size(), fitted);
        const QImage expected =
            ScenePicture(1608, 1000)
                .scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference =
            MeanDifference(preview.convertToFormat(QImage::Format_RGB32), expected);
        QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
    }

    void aDecodeBeyondTheMemoryBudgetIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        const QImage small = ScenePicture(64, 48);
        const QByteArray arithmetic =
            LibjpegBytes(small, {.progressive = true, .arithmetic = true});
        const QByteArray cmyk =
            LibjpegBytes(small, {.colours = JpegCoding::Cmyk, .progressive = true});
        // 48 megapixels are 144 MB of coefficients in 4:2:0 and 384 MB in 4:4:4:4;
        // their DC coefficients and picture 5 MB and 9 MB.
        QTest::newRow("arithmetic, progressive, 48 megapixels")
            << ClaimingFrame(arithmetic, {.width = 8000, .height = 6000}) << true;
        QTest::newRow("CMYK, progressive, 48 megapixels")
            << ClaimingFrame(cmyk, {.width = 8000, .height = 6000}) << true;
        // 2 GB of coefficients, and 48 MB for the DC scans alone.
        QTest::newRow("CMYK, progressive, 256 megapixels")
            << ClaimingFrame(cmyk, {.width = 16000, .height = 16000}) << false;
    }

    // A progressive file whose whole coefficients libjpeg would hold beyond the
    // budget is read from its DC scans where it can be, and else not decoded.
    void aDecodeBeyondTheMemoryBudgetIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        WriteBytes(photos + "claim.jpg", bytes);
        const QImage preview = DecodePreview(photos + "claim.jpg", QSize(121, 81));
        QCOMPARE(!preview.isNull(), shown);
    }

    void theFuzzFilesDecodeSafely_data() {
        QTest::addColumn<QString>("path");
        for (const QString folder : {"corpus", "crashes"}) {
            const QDir files(QStringLiteral(KADRIX_FUZZ_FILES "/") + folder);
            for (const QFileInfo& file : files.entryInfoList(QDir::Files, QDir::Name))
                QTest::addRow("%s", qPrintable(folder + "/" + file.fileName())) << file.filePath();
        }
    }

    // The fuzzer's seeds and every file that once made the decoder fault: the
    // DC scans give a whole picture or none, and the preview fits its box or
    // stays empty.
    void theFuzzFilesDecodeSafely() {
        QFETCH(QString, path);
        const QByteArray bytes = ReadBytes(path);
        const std::optional<QImage> eighth = DecodeProgressiveJpegEighth(
            QByteArrayView(bytes), PreviewPixelBudget, PreviewDecodeBytes);
        QVERIFY(!eighth || !eighth->isNull());
        const QImage preview = DecodePreview(path, QSize(20, 15));
        QVERIFY(preview.isNull() || (preview.width() <= 20 && preview.height() <= 15));
    }

    // A DC scan that a component has had already, here the first scan of
    // another photo put in after the first scan, is skipped: the picture is
    // the file's own, and hundreds of such scans cost nothing. Beyond the
    // scan bound the file is not read at all.
    void aDcScanOutOfProgressionIsSkipped() {
        const QByteArray own = JpegBytes(ScenePicture(320, 240), true);
        const QByteArray other = JpegBytes(ScenePicture(320, 240).mirrored(true, true), true);
        const auto firstScan = [](const QByteArray& jpeg) {
            const auto* begin = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
            const std::uint8_t* end = begin + jpeg.size();
            std::optional<JpegSegment> segment = NextJpegSegment(begin + 2, end);
            while (segment && segment->marker != 0xDA)
                segment = NextJpegSegment(segment->end, end);
            if (!segment)
                qFatal("no scan");
            const std::uint8_t* dataEnd = SkipEntropyCodedData(segment->end, end);
            return std::pair{segment->begin - begin, dataEnd - segment->begin};
        };
        const auto [ownAt, ownLength] = firstScan(own);
        const auto [otherAt, otherLength] = firstScan(other);
        const auto repeated = [&](int times) {
            QByteArray jpeg = own;
            for (int k = 0; k < times; ++k)
                jpeg.insert(ownAt + ownLength, other.mid(otherAt, otherLength));
            return jpeg;
        };
        const auto decode = [](const QByteArray& jpeg) {
            return DecodeProgressiveJpegEighth(QByteArrayView(jpeg), PreviewPixelBudget,
                                               PreviewDecodeBytes);
        };
        QVERIFY(decode(own).has_value());
        QCOMPARE(decode(repeated(400)), decode(own));
        QVERIFY(!decode(repeated(JpegScanLimit)).has_value());
    }

    // A progressive photo of 20 000 empty scans is not shown, whichever
    // decoder its box would take, and its decode ends at once; the photo
    // without them shows.
    void aPhotoOfEndlessScansIsNotShown_data() {
        QTest::addColumn<QSize>("box");
        QTest::newRow("from the DC scans") << QSize(100, 75);
        QTest::newRow("by the toolkit") << QSize(800, 600);
    }
    void aPhotoOfEndlessScansIsNotShown() {
        QFETCH(QSize, box);
        const QByteArray photo = JpegBytes(ScenePicture(1600, 1200), true);
        WriteBytes(photos + "photo.jpg", photo);
        WriteBytes(photos + "scans.jpg", WithEmptyScans(photo, 20000));
        QVERIFY(!DecodePreview(photos + "photo.jpg", box).isNull());
        QVERIFY(DecodePreview(photos + "scans.jpg", box).isNull());
    }

    void aScanOfComponentsNotInTheFrameIsRefused_data() {
        QTest::addColumn<QByteArray>("ids");
        QTest::newRow("a component twice") << QByteArray("\x01\x01\x03", 3);
        QTest::newRow("a component the frame has not") << QByteArray("\x01\x02\x07", 3);
    }

    // Each component of a scan is one of the frame's, and only once.
    void aScanOfComponentsNotInTheFrameIsRefused() {
        QFETCH(QByteArray, ids);
        QByteArray jpeg = JpegBytes(ScenePicture(320, 240), true);
        const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
        QVERIFY(scan > 0 && jpeg[scan + 4] == 3);
        for (int c = 0; c < 3; ++c)
            jpeg[scan + 5 + 2 * c] = ids[c];
        QVERIFY(!DecodeProgressiveJpegEighth(QByteArrayView(jpeg), PreviewPixelBudget,
                                             PreviewDecodeBytes));
    }

    // A photo is shown whatever bytes its name holds: a leading U+FEFF, bytes
    // that are no UTF-8. The name comes from the folder's listing.
    void aPhotoShowsWhateverItsName_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("leading U+FEFF, baseline")
            << QByteArray("\xEF\xBB\xBF\xD0\x9A.jpg") << false;
        QTest::newRow("Windows-1251, progressive") << QByteArray("\xCB\xE5\xF2\xEE.jpg") << true;
        QTest::newRow("a stray byte, baseline") << QByteArray("\xFF.JPEG") << false;
    }
    void aPhotoShowsWhateverItsName() {
        QFETCH(QByteArray, raw);
        QFETCH(bool, progressive);
        RawNamesDir dir;
        const QByteArray bytes = JpegBytes(ScenePicture(1600, 1000), progressive);
        QVERIFY(WriteRawNamedFile(dir.path(), raw, bytes));
        WriteBytes(dir.path() + "/plain.jpg", bytes);
        const QStringList listed =
            ListFiles(dir.path(), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
        QCOMPARE(listed.size(), 2);
        const QString name = listed.first() == "plain.jpg" ? listed.last() : listed.first();

        const QImage preview = DecodePreview(dir.path() + u'/' + name, QSize(121, 81));

        QVERIFY(!preview.isNull());
        QCOMPARE(preview, DecodePreview(dir.path() + "/plain.jpg", QSize(121, 81)));
    }

    // A file cut short shows what it holds and grey for the rest, as libjpeg does.
    void aProgressivePhotoCutShortStillShows() {
        const QByteArray whole = JpegBytes(ScenePicture(1600, 1000), true);
        WriteBytes(photos + "cut.jpg", whole.left(whole.size() / 20));
        QVERIFY(!DecodePreview(photos + "cut.jpg", QSize(121, 81)).isNull());
    }

    // Another program cuts a progressive photo short as its preview starts
    // (a camera's photos still being copied in): the preview shows what it
    // finds, and the program goes on.
    void aPhotoCutShortDuringItsPreviewEndsNothing() {
        const QString path = photos + "copied in.jpg";
        WriteBytes(path, JpegBytes(ScenePicture(4000, 3000), true));
        SecondWriter writer(path, false);
        DecodePreview(path, QSize(121, 81));
    }

    // Bytes changed, cut or put in anywhere in a progressive file: the
    // preview shows something or nothing, and the program goes on.
    void aCorruptProgressivePhotoEndsNothing() {
        const QByteArray whole = JpegBytes(ScenePicture(320, 240), true);
        QRandomGenerator random(1251);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = whole;
            for (int change = 0; change < 4; ++change) {
                const int at = static_cast<int>(random.bounded(bytes.size()));
                switch (round % 3) {
                case 0:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 1:
                    bytes.insert(at, char(0xFF));
                    break;
                default:
                    bytes.truncate(std::max(at, 4));
                    break;
                }
            }
            WriteBytes(photos + "corrupt.jpg", bytes);
            const QImage preview = DecodePreview(photos + "corrupt.jpg", QSize(20, 15));
            QVERIFY(preview.isNull() || preview.size() == QSize(20, 15));
        }
    }
};

QTEST_MAIN(TestPreviewDecode)
#include "test_preview_decode.moc"
