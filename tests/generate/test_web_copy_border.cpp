// The borders of framed web copies made again in a new colour, for an album
// opened for editing whose colour changed: none of the old colour stays, and
// the photo inside keeps its place.
#include "collect/opened_album.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "generate/web_copy.h"
#include "generate/web_copy_border.h"
#include "platform/disk/file_ops.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor White(255, 255, 255);
const QColor Red(200, 30, 40);
// The flat photo's colour of WriteJpeg's seed 1.
const QColor PhotoColour(137, 177, 231);

bool Near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Outside the photo's area (`photo` in the copy's box) no pixel has the old
// colour, and beyond the two lines next to the photo, which JPEG's halved
// colour resolution blends, every pixel has the border's; inside, the photo's.
void VerifyBorder(const QByteArray& jpeg, const QRect& photo, QColor border, QColor old) {
    const QImage copy = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(copy.size(), WebCopyBox);
    const QRect blended = photo.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < copy.height(); ++y) {
        for (int x = 0; x < copy.width(); ++x) {
            const QRgb pixel = copy.pixel(x, y);
            const bool wrong = blended.contains(x, y)
                                   ? !photo.contains(x, y) && old.isValid() && Near(pixel, old, 24)
                                   : !Near(pixel, border, 24);
            if (wrong)
                QFAIL(qPrintable(QStringLiteral("border pixel %1,%2 is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        }
    }
    QVERIFY(Near(copy.pixel(photo.center()), PhotoColour, 8));
}

QByteArray FramedCopy(const QTemporaryDir& dir, const QSize& size) {
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    WriteJpeg(path, 1, size.width(), size.height());
    return MakeWebCopy(path, WebCopyShape::Framed, White).jpeg;
}

} // namespace

class TestWebCopyBorder : public QObject {
    Q_OBJECT
private slots:
    void newColourAllRound_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QRect>("area");
        // 4:3 fills the height, 3:2 the width.
        QTest::newRow("border left and right") << QSize(800, 600) << QRect(53, 0, 1093, 820);
        QTest::newRow("border above and below") << QSize(900, 600) << QRect(0, 10, 1200, 800);
    }
    void newColourAllRound() {
        QFETCH(QSize, photo);
        QFETCH(QRect, area);
        QTemporaryDir dir;
        const QByteArray copy = FramedCopy(dir, photo);
        VerifyBorder(copy, area, White, QColor());
        if (QTest::currentTestFailed())
            return;
        const std::optional<QByteArray> recoloured = RecolouredWebCopy(copy, White, Red);
        QVERIFY(recoloured);
        VerifyBorder(*recoloured, area, Red, White);
    }

    // What is no framed copy in the old colour stays as it is.
    void leavesOtherPicturesAlone() {
        QTemporaryDir dir;
        QVERIFY(!RecolouredWebCopy(FramedCopy(dir, QSize(800, 600)), Red, White));
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        WriteJpeg(path, 1, 800, 600);
        QVERIFY(!RecolouredWebCopy(ReadBytes(path), White, Red));
        QVERIFY(
            !RecolouredWebCopy(MakeWebCopy(path, WebCopyShape::Fitted, White).jpeg, White, Red));
        QVERIFY(!RecolouredWebCopy(QByteArray("not a picture"), White, Red));
    }

    // The whole way: an album of web copies made, opened again, its colour
    // changed and written again in its place.
    // Written again in its place, or into a new album beside its photos,
    // with or without web copies made anew.
    void anOpenedAlbumOfWebCopiesTakesTheNewColour_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("webCopies");
        QTest::newRow("in its place") << false << false;
        QTest::newRow("a new album of copies") << true << false;
        QTest::newRow("a new album of web copies") << true << true;
    }
    void anOpenedAlbumOfWebCopiesTakesTheNewColour() {
        QFETCH(bool, keep);
        QFETCH(bool, webCopies);
        QTemporaryDir root;
        const QString source = root.path() + QStringLiteral("/Поездка/");
        QVERIFY(QDir().mkpath(source));
        WriteJpeg(source + QStringLiteral("a.jpg"), 1, 800, 600);
        PlatformRecorder recorder;
        ResetToFreshStart(source);
        Album.SourceFolder = source;
        Album.AlbumTitle = QStringLiteral("Лето");
        Album.PhotoCount = 1;
        Album.ImagePaths[1] = source + QStringLiteral("a.jpg");
        Album.NoThumbnails = true;
        Album.WebCopies = true;
        QVERIFY(!CreateFolder(source + Album.AlbumTitle));
        QVERIFY(!BuildAlbum(Album));
        const QString album = Album.AlbumFolder;

        const std::optional<FoundAlbum> found = FindAlbum(album);
        QVERIFY(found && found->unreadable.isEmpty());
        ApplySelectionDefaults(Album, album);
        OpenFoundAlbum(Album, found->pages);
        Album.BackGreen = 30;
        Album.BackBlue = 40;
        Album.BackRed = 200;
        Album.KeepSourceFolder = keep;
        Album.WebCopies = webCopies;
        if (keep) {
            Album.AlbumTitle = QStringLiteral("Осень");
            QVERIFY(!CreateFolder(album + Album.AlbumTitle));
        }
        const std::optional<BuildProblem> outcome = BuildAlbum(Album);
        QVERIFY2(!outcome, qPrintable(outcome ? BuildProblemText(*outcome) : QString()));
        VerifyBorder(ReadBytes(Album.AlbumFolder + QStringLiteral("n1.jpg")),
                     QRect(53, 0, 1093, 820), Red, White);
    }
};

QTEST_GUILESS_MAIN(TestWebCopyBorder)
#include "test_web_copy_border.moc"
