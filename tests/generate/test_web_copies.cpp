// Web copies of the album's photos: the box, the photo upright in its own
// proportions on the page's colour, sRGB, no metadata, and a broken photo
// refused before the album gets any file.
#include "camera_metadata.h"
#include "empty_scans.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "generate/web_copy.h"
#include "generate/web_copy_maker.h"
#include "platform_recorder.h"
#include "second_writer.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

namespace {

const QColor Top(200, 30, 30);
const QColor Body(30, 60, 200);
const QColor Page(255, 250, 230);

QTemporaryDir Temporary;

// An upright photo: a red band over its top quarter, blue below.
QImage UprightPhoto(QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Body);
    for (int y = 0; y < size.height() / 4; ++y)
        for (int x = 0; x < size.width(); ++x)
            photo.setPixelColor(x, y, Top);
    return photo;
}

// A picture of odd width is written progressive, as some cameras and editors do.
QByteArray Encoded(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(picture.width() % 2 == 1);
    writer.write(picture);
    return bytes;
}

QImage Decoded(const QByteArray& jpeg) {
    QBuffer buffer;
    buffer.setData(jpeg);
    return QImageReader(&buffer, "jpeg").read();
}

bool Near(QColor a, QColor b, int tolerance) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Where the photo lies on the copy: its first and last columns along the middle
// row, its first and last rows along the middle column.
QRect PhotoArea(const QImage& copy, QColor background) {
    const auto photoAt = [&](int x, int y) { return !Near(copy.pixelColor(x, y), background, 40); };
    int left = 0, right = copy.width() - 1, top = 0, bottom = copy.height() - 1;
    while (left < right && !photoAt(left, copy.height() / 2))
        ++left;
    while (right > left && !photoAt(right, copy.height() / 2))
        --right;
    while (top < bottom && !photoAt(copy.width() / 2, top))
        ++top;
    while (bottom > top && !photoAt(copy.width() / 2, bottom))
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TestWebCopies : public QObject {
    Q_OBJECT

private slots:
    // Stored size, EXIF orientation and the upright size the copy shows.
    void framedCopies_data() {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("upright");
        QTest::newRow("landscape") << QSize(3000, 2000) << 1 << QSize(3000, 2000);
        QTest::newRow("portrait by EXIF") << QSize(3000, 2000) << 6 << QSize(2000, 3000);
        QTest::newRow("portrait turned the other way")
            << QSize(3000, 2000) << 8 << QSize(2000, 3000);
        QTest::newRow("upside down, progressive") << QSize(2401, 1601) << 3 << QSize(2401, 1601);
        QTest::newRow("panorama") << QSize(4000, 1000) << 1 << QSize(4000, 1000);
        QTest::newRow("smaller than the box") << QSize(640, 480) << 1 << QSize(640, 480);
    }
    void framedCopies() {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, upright);
        // The stored picture turns upright by its orientation.
        QTransform toStored;
        if (orientation == 6)
            toStored.rotate(-90);
        else if (orientation == 8)
            toStored.rotate(90);
        else if (orientation == 3)
            toStored.rotate(180);
        const QImage picture = UprightPhoto(upright).transformed(toStored);
        QCOMPARE(picture.size(), stored);
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        WriteBytes(path, WithCameraMetadata(Encoded(picture), orientation));

        const WebCopy copy = MakeWebCopy(path, WebCopyShape::Framed, Page);
        QVERIFY2(copy.problem.isEmpty(), qPrintable(copy.problem));
        const QImage shown = Decoded(copy.jpeg);
        QCOMPARE(shown.size(), WebCopyBox);

        const QRect area = PhotoArea(shown, Page);
        const double fitted = std::min(1200.0 / upright.width(), 820.0 / upright.height());
        QVERIFY2(qAbs(area.width() - upright.width() * fitted) <= 3 &&
                     qAbs(area.height() - upright.height() * fitted) <= 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height())));
        // Upright: red on top, blue at the bottom.
        QVERIFY(
            Near(shown.pixelColor(area.center().x(), area.top() + area.height() / 10), Top, 12));
        QVERIFY(Near(shown.pixelColor(area.center().x(), area.bottom() - area.height() / 10), Body,
                     12));
        // The rest of the box is the page's colour.
        QVERIFY(Near(shown.pixelColor(0, 0), Page, 3));
        QVERIFY(Near(shown.pixelColor(shown.width() - 1, shown.height() - 1), Page, 3));
        // Beside the photo too, where the margin is wider than a JPEG block.
        if (area.left() >= 32)
            QVERIFY(Near(shown.pixelColor(area.left() / 2, area.center().y()), Page, 3));
        if (area.top() >= 32)
            QVERIFY(Near(shown.pixelColor(area.center().x(), area.top() / 2), Page, 3));

        // Nothing of the camera's is left: no EXIF, GPS or XMP (APP1), no
        // IPTC (APP13), no profile (APP2), no comment. The one segment of
        // the program's own is its mark, of the mark's size, and nothing more.
        const QList<int> markers = JpegMarkers(copy.jpeg);
        for (const int marker : markers)
            QVERIFY2(marker == 0xE0 || marker == 0xEF || marker < 0xE1 ||
                         (marker > 0xEF && marker != 0xFE),
                     qPrintable(QString::number(marker, 16)));
        QCOMPARE(markers.count(0xEF), 1);
        const std::optional<WebCopyMark> mark = WebCopyMarkOf(copy.jpeg);
        QVERIFY(mark);
        QCOMPARE(mark->background, Page);
        // The area it names is the photo's, as the picture shows it.
        QVERIFY(mark->photo.adjusted(-3, -3, 3, 3).contains(area) &&
                area.adjusted(-3, -3, 3, 3).contains(mark->photo));
        QVERIFY(JpegMarkers(WithCameraMetadata(Encoded(picture), orientation)).contains(0xE1));
    }

    // With thumbnails the photo alone, in its proportions, never enlarged.
    void fittedCopies_data() {
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<QSize>("copied");
        QTest::newRow("camera") << QSize(3000, 2000) << QSize(1200, 800);
        QTest::newRow("tall") << QSize(2000, 3000) << QSize(547, 820);
        QTest::newRow("small") << QSize(640, 480) << QSize(640, 480);
    }
    void fittedCopies() {
        QFETCH(QSize, upright);
        QFETCH(QSize, copied);
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        WriteBytes(path, Encoded(UprightPhoto(upright)));
        const WebCopy copy = MakeWebCopy(path, WebCopyShape::Fitted, Page);
        QVERIFY2(copy.problem.isEmpty(), qPrintable(copy.problem));
        QCOMPARE(Decoded(copy.jpeg).size(), copied);
    }

    // A photo in another colour space is converted to sRGB and carries no
    // profile; an untagged or sRGB photo keeps its values.
    void colourSpaces_data() {
        QTest::addColumn<int>("space"); // 0: untagged
        QTest::newRow("Adobe RGB") << int(QColorSpace::AdobeRgb);
        QTest::newRow("sRGB") << int(QColorSpace::SRgb);
        QTest::newRow("untagged") << 0;
    }
    void colourSpaces() {
        QFETCH(int, space);
        const QColor green(40, 200, 60);
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(green);
        QColor expected = green;
        if (space) {
            picture.setColorSpace(QColorSpace(QColorSpace::NamedColorSpace(space)));
            expected =
                picture.colorSpace().transformationToColorSpace(QColorSpace::SRgb).map(green);
        }
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        const QByteArray original = Encoded(picture);
        QVERIFY(JpegMarkers(original).contains(0xE2) == bool(space));
        WriteBytes(path, original);

        const WebCopy copy = MakeWebCopy(path, WebCopyShape::Fitted, Page);
        QVERIFY2(copy.problem.isEmpty(), qPrintable(copy.problem));
        QVERIFY(!JpegMarkers(copy.jpeg).contains(0xE2));
        const QImage shown = Decoded(copy.jpeg);
        QVERIFY(!shown.colorSpace().isValid());
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        QVERIFY2(Near(middle, expected, 3),
                 qPrintable(QStringLiteral("%1 want %2").arg(middle.name(), expected.name())));
        if (space == QColorSpace::AdobeRgb)
            QVERIFY(!Near(middle, green, 10));
    }

    // A photo that does not decode to its end stops the build by name before
    // the album folder gets a single file.
    void brokenPhotoRefused_data() {
        QTest::addColumn<int>("cut"); // bytes kept of the second photo; -1: not a picture
        QTest::newRow("cut short") << 20000;
        QTest::newRow("not a picture") << -1;
        QTest::newRow("empty") << 0;
    }
    void brokenPhotoRefused() {
        QFETCH(int, cut);
        SourceFixture fixture({"a.jpg", "b.jpg", "c.jpg"}, false, true);
        Album.WebCopies = true;
        for (qint16 k = 1; k <= 3; ++k)
            WriteBytes(Album.ImagePaths[k], Encoded(UprightPhoto(QSize(2400, 1600))));
        const QByteArray whole = ReadBytes(Album.ImagePaths[2]);
        QVERIFY(whole.size() > 40000);
        WriteBytes(Album.ImagePaths[2], cut < 0 ? QByteArray(5000, 'x') : whole.left(cut));
        PlatformRecorder recorder;

        const BuildOutcome outcome = BuildAlbum(Album);
        const Refusal refusal = RefusalOf(outcome);
        QCOMPARE(refusal.item, Album.ImagePaths[2]);
        QVERIFY2(refusal.problem.startsWith("фотографию нельзя уменьшить для WEB: "),
                 qPrintable(refusal.problem));
        QCOMPARE(QDir(fixture.source + Title).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A progressive photo of 20 000 empty scans, which would keep the decoder
    // going through its frame for minutes, stops the build at once, by name.
    void aPhotoOfEndlessScansIsRefused() {
        SourceFixture fixture({"a.jpg", "b.jpg"}, false, true);
        Album.WebCopies = true;
        WriteBytes(Album.ImagePaths[1], Encoded(UprightPhoto(QSize(2401, 1601))));
        WriteBytes(Album.ImagePaths[2], WithEmptyScans(ReadBytes(Album.ImagePaths[1]), 20000));
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));
        QCOMPARE(refusal.item, Album.ImagePaths[2]);
        QCOMPARE(refusal.problem,
                 QStringLiteral("фотографию нельзя уменьшить для WEB: в файле больше 500 проходов "
                                "изображения (сканов): так фотоаппараты и редакторы фотографии "
                                "не записывают"));
        QVERIFY(!refusal.advice.isEmpty());
        QCOMPARE(QDir(fixture.source + Title).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A progressive photo (here of the size its header claims) holds in its
    // decode what its scaled picture needs, well below libjpeg's
    // coefficients of the whole picture.
    void aProgressivePhotoHoldsWhatItsCopyNeeds_data() {
        QTest::addColumn<QSize>("claimed");
        QTest::newRow("60 megapixels, at 2/8") << QSize(9601, 6400);
        QTest::newRow("24 megapixels, at 4/8") << QSize(6001, 4000);
    }
    void aProgressivePhotoHoldsWhatItsCopyNeeds() {
        QFETCH(QSize, claimed);
        QByteArray jpeg = Encoded(UprightPhoto(QSize(641, 480)));
        const qsizetype frame = jpeg.indexOf("\xFF\xC2");
        QVERIFY(frame > 0);
        jpeg[frame + 5] = char(claimed.height() >> 8);
        jpeg[frame + 6] = char(claimed.height() & 0xFF);
        jpeg[frame + 7] = char(claimed.width() >> 8);
        jpeg[frame + 8] = char(claimed.width() & 0xFF);
        const QString photo = Temporary.filePath(QStringLiteral("claimed.jpg"));
        WriteBytes(photo, jpeg);
        const qint64 coefficients = qint64((claimed.width() + 15) / 16 * 2) *
                                    ((claimed.height() + 15) / 16 * 2) * 64 * 2 * 3 / 2;
        const qint64 held = WebCopyMemory(photo);
        QVERIFY2(held < coefficients / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(held).arg(coefficients)));
    }

    // Copies made many at once, those that hold most first, are each the
    // copy of its own photo and the same bytes as one made alone, whatever
    // the room: progressive photos large enough to be read at a reduced
    // scale, baseline ones, and a file that is no JPEG.
    void theCopiesAreTheSameWhateverTheRoom() {
        QStringList photos;
        const QList<QSize> sizes{{4801, 3200}, {1600, 1200}, {4803, 3202}, {1200, 1600}};
        for (int k = 0; k < sizes.size(); ++k) {
            photos << Temporary.filePath(QStringLiteral("room%1.jpg").arg(k));
            WriteBytes(photos.back(), Encoded(UprightPhoto(sizes[k]).mirrored(k % 2, false)));
        }
        photos << Temporary.filePath(QStringLiteral("room-not-a-photo.jpg"));
        WriteBytes(photos.back(), QByteArray(3000, 'x'));
        QList<WebCopy> alone;
        for (const QString& photo : photos)
            alone << MakeWebCopy(photo, WebCopyShape::Framed, Page);
        QVERIFY(!alone.front().jpeg.isEmpty());
        QVERIFY(!alone.back().problem.isEmpty());
        for (const qint64 budget : {qint64(1), WebCopyBudget}) {
            WebCopyMaker maker(photos, WebCopyShape::Framed, Page, budget);
            maker.WaitForAll();
            for (int k = 0; k < photos.size(); ++k) {
                QCOMPARE(maker.Wait(k).jpeg, alone[k].jpeg);
                QCOMPARE(maker.Wait(k).problem, alone[k].problem);
            }
            QCOMPARE(maker.FirstFailure(), photos.size() - 1);
        }
    }

    void theFuzzFilesGiveACopyOrAReason_data() {
        QTest::addColumn<QString>("path");
        for (const QString folder : {"web_copy_corpus", "web_copy_crashes"}) {
            const QDir files(QStringLiteral(KADRIX_FUZZ_FILES "/") + folder);
            for (const QFileInfo& file : files.entryInfoList(QDir::Files, QDir::Name))
                QTest::addRow("%s", qPrintable(folder + "/" + file.fileName())) << file.filePath();
        }
    }

    // The fuzzer's seeds and every file that once made the web copy fault:
    // each gives a copy in the box or a reason, never both.
    void theFuzzFilesGiveACopyOrAReason() {
        QFETCH(QString, path);
        const WebCopy copy = MakeWebCopy(path, WebCopyShape::Fitted, Page);
        QVERIFY(copy.jpeg.isEmpty() != copy.problem.isEmpty());
        if (copy.problem.isEmpty()) {
            const QSize size = Decoded(copy.jpeg).size();
            QVERIFY(size.width() <= WebCopyBox.width() && size.height() <= WebCopyBox.height());
        }
    }

    // A photo written to by another program while its copy is made: the copy
    // shows it as it was or as it became, or the build names it; the process
    // never ends on a photo cut short under its decode.
    void aPhotoChangedDuringItsCopyIsNeverMixed_data() {
        QTest::addColumn<bool>("allTheTime");
        QTest::newRow("cut short once as it is opened") << false;
        QTest::newRow("rewritten all the time") << true;
    }
    void aPhotoChangedDuringItsCopyIsNeverMixed() {
        QFETCH(bool, allTheTime);
        const QString photo = Temporary.filePath(QStringLiteral("changing.jpg"));
        // Progressive, so that its decode holds the file open a while.
        WriteBytes(photo, Encoded(UprightPhoto(QSize(4001, 3000))));

        // A busy machine may give the writer no turn during a whole copy,
        // which then shows the photo as it stood: the next one meets the changes.
        WebCopy copy;
        for (int attempt = 1; attempt <= (allTheTime ? 5 : 1); ++attempt) {
            SecondWriter writer(photo, allTheTime);
            copy = MakeWebCopy(photo, WebCopyShape::Framed, Page);
            if (!copy.problem.isEmpty())
                break;
        }

        if (allTheTime) {
            QVERIFY2(copy.problem.startsWith(QStringLiteral("файл менялся, пока его читали")),
                     qPrintable(copy.problem));
            QVERIFY(copy.jpeg.isEmpty());
        } else if (copy.problem.isEmpty()) {
            QCOMPARE(Decoded(copy.jpeg).size(), WebCopyBox);
        } else {
            QVERIFY(copy.jpeg.isEmpty());
        }
    }

    // The album gets its copies under the photos' names, no thumbnails, and
    // shows the same captions and pauses as when it copies the photos.
    void buildWithWebCopies_data() {
        QTest::addColumn<bool>("thumbnails");
        QTest::newRow("without thumbnails") << false;
        QTest::newRow("with thumbnails") << true;
    }
    void buildWithWebCopies() {
        QFETCH(bool, thumbnails);
        SourceFixture fixture({"a.jpg", "b.jpg"}, thumbnails, true);
        Album.WebCopies = true;
        for (qint16 k = 1; k <= 2; ++k)
            WriteBytes(Album.ImagePaths[k], Encoded(UprightPhoto(QSize(2400, 1600))));
        PlatformRecorder recorder;

        const BuildOutcome outcome = BuildAlbum(Album);
        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));

        const auto album = Snapshot(Album.AlbumFolder);
        QCOMPARE(album.keys(), AlbumFileNames(2, thumbnails));
        for (qint16 k = 1; k <= 2; ++k) {
            const QImage shown = Decoded(album.value(QStringLiteral("n%1.jpg").arg(k)));
            QCOMPARE(shown.size(), thumbnails ? QSize(1200, 800) : WebCopyBox);
            if (thumbnails)
                QCOMPARE(album.value(QStringLiteral("n%1-m.jpg").arg(k)),
                         ReadBytes(Album.ThumbPaths[k]));
        }
        QStringList copies;
        for (qint16 k = 1; k <= 2; ++k)
            copies << QStringLiteral("caption:Уменьшается для WEB файл изображения:\r\n") +
                          QDir::toNativeSeparators(Album.ImagePaths[k])
                   << QStringLiteral("pause:300");
        QCOMPARE(recorder.events.mid(0, 4), copies);
    }
};

QTEST_GUILESS_MAIN(TestWebCopies)
#include "test_web_copies.moc"
