// The borders of framed web copies made again in a new colour, for an album
// opened for editing whose colour changed: none of the old colour stays, and
// the photo inside keeps its place.
#include "collect/opened_album.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "generate/web_copy.h"
#include "generate/web_copy_border.h"
#include "generate/web_copy_mark.h"
#include "platform/disk/file_ops.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QBuffer>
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

// A picture of the user's of the copy's very size: the flat photo's colour
// inside a plain white border, as a framed copy has it, but no copy.
QByteArray UsersFramedPhoto(const QRect& photo) {
    QImage picture(WebCopyBox, QImage::Format_RGB32);
    picture.fill(White);
    for (int y = photo.top(); y <= photo.bottom(); ++y)
        for (int x = photo.left(); x <= photo.right(); ++x)
            picture.setPixelColor(x, y, PhotoColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    return bytes;
}

// The copy as it was before the mark: the mark's segment taken out.
QByteArray WithoutMark(const QByteArray& jpeg) {
    const QByteArray mark = WithWebCopyMark("\xFF\xD8", *WebCopyMarkOf(jpeg)).mid(2);
    QByteArray bytes = jpeg;
    return bytes.remove(bytes.indexOf(mark), mark.size());
}

const QRect SideBorders(53, 0, 1093, 820);

// The album in `folder` opened for editing, as «Настроить» opens it, and
// given the colour Red.
void OpenInRed(const QString& folder) {
    const std::optional<FoundAlbum> found = FindAlbum(folder);
    QVERIFY(found && found->unreadable.isEmpty());
    ApplySelectionDefaults(Album, folder);
    OpenFoundAlbum(Album, found->pages);
    Album.BackRed = Red.red();
    Album.BackGreen = Red.green();
    Album.BackBlue = Red.blue();
}

} // namespace

class TestWebCopyBorder : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void newColourAllRound_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QRect>("area");
        // 4:3 fills the height, 3:2 the width.
        QTest::newRow("border left and right") << QSize(800, 600) << SideBorders;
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
        QCOMPARE(WebCopyMarkOf(copy), std::optional(WebCopyMark{area, White}));
        const std::optional<QByteArray> recoloured = RecolouredWebCopy(copy, Red);
        QVERIFY(recoloured);
        VerifyBorder(*recoloured, area, Red, White);
        QCOMPARE(WebCopyMarkOf(*recoloured), std::optional(WebCopyMark{area, Red}));
    }

    // Only a framed copy that the program made, and marked, is recoloured:
    // what merely looks like one stays as it is, and so does a copy made
    // before the mark, whose frame cannot be known from the picture.
    void leavesOtherPicturesAlone_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QColor>("to");
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        WriteJpeg(path, 1, 800, 600);
        const QByteArray framed = FramedCopy(dir, QSize(800, 600));
        QTest::newRow("a copy in the colour already") << framed << White;
        QTest::newRow("a user's photo of the box's size with a white border")
            << UsersFramedPhoto(SideBorders) << Red;
        QTest::newRow("a copy made before the mark") << WithoutMark(framed) << Red;
        QTest::newRow("a user's photo of another size") << ReadBytes(path) << Red;
        QTest::newRow("a fitted copy")
            << MakeWebCopy(path, WebCopyShape::Fitted, White).jpeg << Red;
        QTest::newRow("a mark on a picture of another size")
            << WithWebCopyMark(ReadBytes(path), {QRect(0, 0, 700, 600), White}) << Red;
        QTest::newRow("not a picture") << QByteArray("not a picture") << Red;
    }
    void leavesOtherPicturesAlone() {
        QFETCH(QByteArray, picture);
        QFETCH(QColor, to);
        QVERIFY(!RecolouredWebCopy(picture, to));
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

        OpenInRed(album);
        if (QTest::currentTestFailed())
            return;
        Album.KeepSourceFolder = keep;
        Album.WebCopies = webCopies;
        if (keep) {
            Album.AlbumTitle = QStringLiteral("Осень");
            QVERIFY(!CreateFolder(album + Album.AlbumTitle));
        }
        const std::optional<BuildProblem> outcome = BuildAlbum(Album);
        QVERIFY2(!outcome, qPrintable(outcome ? BuildProblemText(*outcome) : QString()));
        VerifyBorder(ReadBytes(Album.AlbumFolder + QStringLiteral("n1.jpg")), SideBorders, Red,
                     White);
    }

    // A user's own pictures of the copy's size with a plain white border,
    // made into an album in place, opened and given another colour: they are
    // the user's photos, and keep every byte.
    void aUsersOwnFramedPhotosKeepEveryByte() {
        QTemporaryDir root;
        const QString source = root.path() + QStringLiteral("/Рамки/");
        QVERIFY(QDir().mkpath(source));
        QList<QByteArray> photos;
        PlatformRecorder recorder;
        ResetToFreshStart(source);
        Album.SourceFolder = source;
        Album.AlbumTitle = QStringLiteral("Рамки");
        for (int k = 1; k <= 3; ++k) {
            photos.append(UsersFramedPhoto(SideBorders.adjusted(k, 0, -k, 0)));
            Album.ImagePaths[k] = source + QStringLiteral("r%1.jpg").arg(k);
            WriteBytes(Album.ImagePaths[k], photos.last());
        }
        Album.PhotoCount = 3;
        Album.NoThumbnails = true;
        Album.KeepSourceFolder = false;
        QVERIFY(!BuildAlbum(Album));
        const QString album = Album.AlbumFolder;

        OpenInRed(album);
        if (QTest::currentTestFailed())
            return;
        const std::optional<BuildProblem> outcome = BuildAlbum(Album);
        QVERIFY2(!outcome, qPrintable(outcome ? BuildProblemText(*outcome) : QString()));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(ReadBytes(Album.AlbumFolder + QStringLiteral("n%1.jpg").arg(k)),
                     photos[k - 1]);
    }
};

QTEST_GUILESS_MAIN(TestWebCopyBorder)
#include "test_web_copy_border.moc"
