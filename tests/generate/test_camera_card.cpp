#include "camera_card.h"
#include "collect/album_folder.h"
#include "collect/source_folder.h"
#include "collect/thumbnail_pairing.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/fresh_files.h"
#include "platform_recorder.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QDir>
#include <QTest>

// Whole albums on a real camera card's file system (exFAT through FUSE),
// which compares names without regard to letter case and gives each spelling
// of a name an inode number of its own.
namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The selection and settings screens' steps, as a user takes them.
PrepareOutcome ChooseAndPrepare(const QString& folder, const QString& title, bool keep,
                                bool thumbnails) {
    ResetToFreshStart();
    FolderChange(Album, folder);
    if (!CollectImages(Album, title))
        return PrepareOutcome::Refused;
    Album.KeepSourceFolder = keep;
    Album.UseFileNames = false;
    Album.NoThumbnails = !ThumbnailScan(Album, thumbnails);
    return PrepareAlbumFolder(Album);
}

// The system forgets the files it holds in memory, the card's among them.
void ForgetCachedFiles() {
    QFile caches(QStringLiteral("/proc/sys/vm/drop_caches"));
    QVERIFY(caches.open(QIODevice::WriteOnly));
    QCOMPARE(caches.write("2\n"), 2);
}

} // namespace

class TestCameraCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CameraCard> card;
    QString folder; // a fresh folder on the card for each test

private slots:
    void initTestCase() {
        card = std::make_unique<CameraCard>();
        if (!card->mounted())
            QSKIP(qPrintable(QStringLiteral("no camera card file system: ") + card->why()));
    }
    void init() {
        static int count = 0;
        folder = card->path() + QStringLiteral("test%1/").arg(++count);
        QVERIFY(QDir().mkpath(folder));
    }
    void cleanupTestCase() { card.reset(); }

    // Camera names in upper case, thumbnails in lower case, and an album that
    // was converted before under upper-case names: every photo takes its new
    // name, in the order a file manager shows, with its own thumbnail.
    void convertsCameraNamesInPlace_data() {
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<QStringList>("thumbs");
        // The place of each photo in the album, by its index above.
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("camera names")
            << QStringList{"IMG_0010.JPG", "IMG_0002.JPG", "IMG_0001.JPG"}
            << QStringList{"img_0010-m.jpg", "img_0002-m.jpg", "img_0001-m.jpg"}
            << QList<int>{2, 1, 0};
        QTest::newRow("converted before in upper case")
            << QStringList{"N1.JPG", "N10.JPG", "N2.JPG"}
            << QStringList{"n1-m.jpg", "n10-m.jpg", "n2-m.jpg"} << QList<int>{0, 2, 1};
    }
    void convertsCameraNamesInPlace() {
        QFETCH(QStringList, photos);
        QFETCH(QStringList, thumbs);
        QFETCH(QList<int>, order);
        const QString source = folder + QStringLiteral("DCIM/");
        QVERIFY(QDir().mkpath(source));
        QMap<QString, QByteArray> bytes;
        for (int i = 0; i < photos.size(); ++i) {
            WriteJpeg(source + photos[i], i + 1);
            WriteJpeg(source + thumbs[i], i + 50, 8, 6);
            bytes.insert(photos[i], ReadBytes(source + photos[i]));
            bytes.insert(thumbs[i], ReadBytes(source + thumbs[i]));
        }
        PlatformRecorder recorder;

        QCOMPARE(ChooseAndPrepare(source, QStringLiteral("Лето"), false, true),
                 PrepareOutcome::Prepared);
        QVERIFY(!Album.NoThumbnails);
        const BuildOutcome failure = BuildAlbum(Album);

        QVERIFY2(!failure, qPrintable(ProblemText(failure)));
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messageTexts().join('\n')));
        const QString album = folder + QStringLiteral("Лето/");
        QCOMPARE(Entries(folder), QStringList{QStringLiteral("Лето")});
        // The listing order: digits as numbers, so 2 before 10.
        for (int k = 1; k <= 3; ++k) {
            const int i = order[k - 1];
            QCOMPARE(ReadBytes(album + QStringLiteral("n%1.jpg").arg(k)), bytes[photos[i]]);
            QCOMPARE(ReadBytes(album + QStringLiteral("n%1-m.jpg").arg(k)), bytes[thumbs[i]]);
        }
        // Exactly the album's own names, in their own letter case.
        QStringList expected = AlbumFileNames(3, true);
        expected.sort();
        QCOMPARE(Entries(album), expected);
    }

    // A title that differs from the folder's own name only in letter case:
    // "Подготовить" and "Создать" agree, and the folder takes the new spelling.
    void retitlesAFolderInLetterCaseOnly() {
        const QString source = folder + QStringLiteral("ЛЕТО/");
        QVERIFY(QDir().mkpath(source));
        WriteJpeg(source + QStringLiteral("IMG_0001.JPG"));
        PlatformRecorder recorder;

        QCOMPARE(ChooseAndPrepare(source, QStringLiteral("Лето"), false, false),
                 PrepareOutcome::Prepared);
        const BuildOutcome failure = BuildAlbum(Album);

        QVERIFY2(!failure, qPrintable(ProblemText(failure)));
        QCOMPARE(Entries(folder), QStringList{QStringLiteral("Лето")});
        QCOMPARE(Album.AlbumFolder, folder + QStringLiteral("Лето/"));
        QVERIFY(QFileInfo::exists(Album.AlbumFolder + QStringLiteral("n1.jpg")));
    }

    // An entry beside the folder that differs from the title only in letter
    // case holds the name: refused at "Подготовить", not half-way through.
    void refusesANameHeldInAnotherLetterCase_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("message");
        QTest::newRow("in place: a folder beside")
            << false << QStringLiteral("ОСЕНЬ")
            << QStringLiteral("рядом с исходной папкой уже есть папка");
        QTest::newRow("keep: an album inside")
            << true << QStringLiteral("DCIM/ОСЕНЬ")
            << QStringLiteral("Фотоальбом с таким именем уже существует");
    }
    void refusesANameHeldInAnotherLetterCase() {
        QFETCH(bool, keep);
        QFETCH(QString, holder);
        QFETCH(QString, message);
        const QString source = folder + QStringLiteral("DCIM/");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(QDir().mkpath(folder + holder));
        WriteBytes(folder + holder + QStringLiteral("/start.htm"), "an album");
        WriteJpeg(source + QStringLiteral("IMG_0001.JPG"));
        const auto before = Snapshot(folder);
        PlatformRecorder recorder;

        QCOMPARE(ChooseAndPrepare(source, QStringLiteral("осень"), keep, false),
                 PrepareOutcome::Refused);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(message, Qt::CaseInsensitive),
                 qPrintable(recorder.messages[0].text));
        QCOMPARE(Snapshot(folder), before);
    }

    // The keep mode on a card: copies in a new subfolder, the photos untouched.
    void buildsAKeepModeAlbum() {
        const QString source = folder + QStringLiteral("DCIM/");
        QVERIFY(QDir().mkpath(source));
        WriteJpeg(source + QStringLiteral("IMG_0002.JPG"), 2);
        WriteJpeg(source + QStringLiteral("IMG_0001.JPG"), 1);
        const auto before = Snapshot(source);
        PlatformRecorder recorder;

        QCOMPARE(ChooseAndPrepare(source, QStringLiteral("Лето"), true, false),
                 PrepareOutcome::MadeFolder);
        const BuildOutcome failure = BuildAlbum(Album);

        QVERIFY2(!failure, qPrintable(ProblemText(failure)));
        const QString album = source + QStringLiteral("Лето/");
        QCOMPARE(Entries(album), AlbumFileNames(2, false));
        QCOMPARE(ReadBytes(album + QStringLiteral("n1.jpg")),
                 before.value(QStringLiteral("IMG_0001.JPG")));
        auto after = Snapshot(source);
        for (const QString& name : Entries(album))
            after.remove(QStringLiteral("Лето/") + name);
        after.remove(QStringLiteral("Лето/"));
        QCOMPARE(after, before);
    }

    // The system forgets a copy on the card between its writing and the wait
    // for the disk, and the card numbers it anew: the copy is still the one
    // the program wrote, and takes its name.
    void aCopyTheSystemForgotIsStillTheProgramsOwn() {
        const QString photo = folder + QStringLiteral("IMG_0001.JPG");
        WriteJpeg(photo, 1);
        PendingFiles pending;
        QVERIFY(!CopyPlainFile(photo, folder + QStringLiteral("n1.jpg"), pending));
        ForgetCachedFiles();

        const FileResult failure = pending.Publish();

        QVERIFY2(!failure, qPrintable(failure ? FailureText(*failure) : QString()));
        QCOMPARE(ReadBytes(folder + QStringLiteral("n1.jpg")), ReadBytes(photo));
    }

    // The user goes back from the generation screen and presses «Создать»
    // once more after the system has forgotten the card's files for a while
    // (as it does when memory runs short), and the card has numbered them
    // anew: the album is still the program's own, and is built again.
    void buildsAKeepModeAlbumAgainOnceTheCardNumbersItsFilesAnew() {
        const QString source = folder + QStringLiteral("DCIM/");
        QVERIFY(QDir().mkpath(source));
        WriteJpeg(source + QStringLiteral("IMG_0001.JPG"), 1);
        PlatformRecorder recorder;
        QCOMPARE(ChooseAndPrepare(source, QStringLiteral("Лето"), true, false),
                 PrepareOutcome::MadeFolder);
        const BuildOutcome first = BuildAlbum(Album);
        QVERIFY2(!first, qPrintable(ProblemText(first)));
        const QString start = source + QStringLiteral("Лето/start.htm");
        const QFileInfo before(start);
        ForgetCachedFiles();
        QVERIFY(QFileInfo(start).fileTime(QFileDevice::FileModificationTime) ==
                before.fileTime(QFileDevice::FileModificationTime));

        Album.BackRed = 0x40;
        const BuildOutcome again = BuildAlbum(Album);

        QVERIFY2(!again, qPrintable(ProblemText(again)));
        QVERIFY(ReadBytes(start).contains("#40"));
    }
};

QTEST_GUILESS_MAIN(TestCameraCard)
#include "test_camera_card.moc"
