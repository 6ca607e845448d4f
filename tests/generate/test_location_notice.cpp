/*
 * Checks that RecordsLocation finds a position in a JPEG's header, and that TellOfLocations gives
 * the user the right message once for each album. PhotoWith makes the bytes for each kind of
 * header. Prepare writes them as three photos and three thumbnails, and points the global Album at
 * them. A PlatformRecorder then supplies the scripted answers and keeps the messages, so the
 * checks read the recorder and Album afterwards.
 */
#include "camera_metadata.h"
#include "collect/photo_location.h"
#include "fixtures.h"
#include "generate/location_notice.h"
#include "jpeg_writer.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// What a photo's header says of where it was taken.
enum Header { NoExif, NoGpsIfd, GpsVersionOnly, Position };

// Position leaves the switch by break to reach the final return, so the function returns a value
// on every path.
QByteArray PhotoWith(Header header, int seed) {
    const QByteArray jpeg = FlatJpeg(seed, 32, 24);
    switch (header) {
    case NoExif:
        return jpeg;
    case NoGpsIfd:
        return WithCameraMetadataNoPosition(jpeg, 6, false);
    case GpsVersionOnly:
        return WithCameraMetadataNoPosition(jpeg, 6, true);
    case Position:
        break;
    }
    return WithCameraMetadata(jpeg, 6);
}

// Three photos, the first `located` of them with a position; thumbnails
// without one unless asked.
void Prepare(const QTemporaryDir& dir, int located, bool thumbnails, bool locatedThumbnail) {
    // The paths below are made by plain concatenation, so the folder must end in a slash.
    const QString folder = dir.path() + u'/';
    // Album is global and outlives a data row; the fresh value keeps one row's settings out of the
    // next.
    Album = AlbumState{};
    Album.SourceFolder = folder;
    Album.PhotoCount = 3;
    Album.NoThumbnails = !thumbnails;
    // Photos are numbered from 1. With located = 2, p1 and p2 carry a position and p3 has EXIF
    // without GPS.
    for (int k = 1; k <= 3; ++k) {
        Album.ImagePaths[k] = folder + QStringLiteral("p%1.jpg").arg(k);
        WriteBytes(Album.ImagePaths[k], PhotoWith(k <= located ? Position : NoGpsIfd, k));
        // The thumbnail files are written even when Album.NoThumbnails is set. Only the third can
        // carry a position, hence the 1 in LocationInThumbnailsMessage(1, 3).
        Album.ThumbPaths[k] = folder + QStringLiteral("p%1-m.jpg").arg(k);
        WriteBytes(Album.ThumbPaths[k],
                   PhotoWith(locatedThumbnail && k == 3 ? Position : NoExif, k));
    }
}

} // namespace

class TestLocationNotice : public QObject {
    Q_OBJECT
private slots:
    void aPositionIsFoundInTheHeader_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<bool>("located");
        QTest::newRow("no EXIF") << int(NoExif) << false;
        QTest::newRow("EXIF without GPS") << int(NoGpsIfd) << false;
        QTest::newRow("GPS version alone") << int(GpsVersionOnly) << false;
        QTest::newRow("a position") << int(Position) << true;
    }
    void aPositionIsFoundInTheHeader() {
        QFETCH(int, header);
        QFETCH(bool, located);
        QTemporaryDir dir;
        // The Cyrillic name also checks that a path outside ASCII can be read.
        const QString path = dir.filePath("Байкал.jpg");
        WriteBytes(path, PhotoWith(Header(header), 1));
        QCOMPARE(RecordsLocation(path), located);
    }

    void notAPhotoRecordsNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the literal holds NUL bytes; without it the array would end
        // after "Exif".
        QTest::newRow("text") << QByteArray("Exif\0\0II*\0", 10);
        // The first 40 bytes of a photo that does have a position: a header that breaks off must
        // give false.
        QTest::newRow("cut in its EXIF") << PhotoWith(Position, 1).left(40);
    }
    void notAPhotoRecordsNothing() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        WriteBytes(dir.filePath("x.jpg"), bytes);
        QVERIFY(!RecordsLocation(dir.filePath("x.jpg")));
        QVERIFY(!RecordsLocation(dir.filePath("missing.jpg")));
    }

    void theUserIsToldOnce_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("webCopies");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<int>("located");
        QTest::addColumn<bool>("locatedThumbnail");
        // An empty list marks a row where no question is expected; an empty told marks one where
        // no message is.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("webCopiesAfter");
        QTest::newRow("keep, Yes makes web copies")
            << true << false << false << 2 << false << QList<bool>{true} << LocationQuestion(2, 3)
            << true;
        QTest::newRow("keep, No keeps the photos")
            << true << false << false << 1 << false << QList<bool>{false} << LocationQuestion(1, 3)
            << false;
        QTest::newRow("in place") << false << false << false << 3 << false << QList<bool>{}
                                  << LocationInPlaceMessage(3, 3) << false;
        // The photos have positions but web copies are published instead, so nothing is said. In
        // the next row only the thumbnail is counted, not the three photos.
        QTest::newRow("web copies carry none")
            << true << true << false << 3 << false << QList<bool>{} << QString() << true;
        QTest::newRow("web copies, a thumbnail carries one")
            << true << true << true << 3 << true << QList<bool>{}
            << LocationInThumbnailsMessage(1, 3) << true;
        QTest::newRow("no position anywhere")
            << true << false << true << 0 << false << QList<bool>{} << QString() << false;
    }
    void theUserIsToldOnce() {
        QFETCH(bool, keep);
        QFETCH(bool, webCopies);
        QFETCH(bool, thumbnails);
        QFETCH(int, located);
        QFETCH(bool, locatedThumbnail);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, told);
        QFETCH(bool, webCopiesAfter);
        QTemporaryDir dir;
        // Prepare replaces Album whole, so the row's own settings must be assigned after it.
        Prepare(dir, located, thumbnails, locatedThumbnail);
        Album.KeepSourceFolder = keep;
        Album.WebCopies = webCopies;
        PlatformRecorder platform;
        platform.answers = answers;

        // The return value is true exactly when the row expects a message.
        QCOMPARE(TellOfLocations(Album), !told.isEmpty());
        QCOMPARE(platform.messageTexts(), told.isEmpty() ? QStringList() : QStringList{told});
        // first() is valid here: a row with answers also has a text, and the comparison above has
        // already ended the test if no message came.
        if (!answers.isEmpty()) {
            QVERIFY(platform.messages.first().yesNo);
            QCOMPARE(platform.messages.first().escape, EscapeGives::No);
        }
        QCOMPARE(Album.WebCopies, webCopiesAfter);
        // The same photos again: nothing more is said.
        Album.WebCopies = webCopies;
        // WebCopies is put back for the row answered Yes. Left at true, it could silence this
        // second call by itself, and the test would no longer show that the notice is remembered.
        QVERIFY(!TellOfLocations(Album));
        QCOMPARE(platform.messages.size(), told.isEmpty() ? 0 : 1);
    }
};

// The tests need no window, so this main runs them under QCoreApplication.
QTEST_GUILESS_MAIN(TestLocationNotice)
#include "test_location_notice.moc"
