#include "collect/source_folder.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "generate/web_copy.h"
#include "other_user.h"
#include "platform/desktop/progress.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"
#include "second_writer.h"
#include "small_disk.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QRandomGenerator>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// What a build does with what real folders hold: links, pipes, one file under
// two names, folders it may not change, full disks, and a crash half-way.
namespace {

using Breaker = std::function<void(SourceFixture&)>;

const QString Outside = QStringLiteral("outside.txt");

// The photos' bytes by their place in the album.
QList<QByteArray> PhotoBytes(const PhotoTexts& paths, int count) {
    QList<QByteArray> bytes;
    for (int k = 1; k <= count; ++k)
        bytes.append(ReadBytes(paths[k]));
    return bytes;
}

// Every photo is in the folder under exactly one name.
void VerifyEachPhotoOnce(const QString& folder, const QList<QByteArray>& photos) {
    QList<QByteArray> found;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files))
        found.append(ReadBytes(folder + name));
    for (const QByteArray& photo : photos)
        QCOMPARE(found.count(photo), 1);
}

// Another instance of the program builds the folder's album to its end.
bool BuiltByAnotherProgram(const QString& source, bool keep) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {BuildChildArgument, source,
                 keep ? QStringLiteral("keep") : QStringLiteral("in-place"), QStringLiteral("-")});
    return child.waitForFinished(60000) && child.exitCode() == 3;
}

} // namespace

class TestBuildSafety : public QObject {
    Q_OBJECT

private slots:
    // A name the build would write is held by something that is not a plain
    // file: refused before any change, and the message says what holds it.
    void refusesNamesHeldByLinksFoldersAndPipes_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("holder");
        const QString link = QStringLiteral("символическая ссылка");
        const QString pipe = QStringLiteral("особый файл (канал, сокет или устройство)");
        QTest::newRow("in place: start page is a link") << false << "start.htm"
                                                        << "link" << link;
        QTest::newRow("in place: photo page is a pipe") << false << "n2.htm"
                                                        << "pipe" << pipe;
        QTest::newRow("in place: button picture is a link") << false << "ish-bt.gif"
                                                            << "link" << link;
        QTest::newRow("in place: button picture is a folder")
            << false << "back-bt.gif"
            << "folder" << QStringLiteral("папка");
        QTest::newRow("in place: new thumbnail name is a link") << false << "n1-m.jpg"
                                                                << "link" << link;
        QTest::newRow("in place: new photo name is a pipe") << false << "n2.jpg"
                                                            << "pipe" << pipe;
        QTest::newRow("keep: a copy's name is a link") << true << "Лето/n1.jpg"
                                                       << "link" << link;
        QTest::newRow("keep: start page is a pipe") << true << "Лето/start.htm"
                                                    << "pipe" << pipe;
    }
    void refusesNamesHeldByLinksFoldersAndPipes() {
        QFETCH(bool, keep);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, holder);
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, true, keep);
        WriteBytes(fixture.parent + Outside, "outside the album");
        const QString path = fixture.source + name;
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(fixture.parent + Outside, path));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(QDir().mkdir(path));
        const auto before = Snapshot(fixture.root.path());
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));

        QVERIFY2(refusal.problem.contains(holder), qPrintable(refusal.problem));
        QCOMPARE(refusal.item, path);
        QCOMPARE(Snapshot(fixture.root.path()), before);
        QCOMPARE(ReadBytes(fixture.parent + Outside), QByteArray("outside the album"));
    }

    // Two entries of one file: in place its second name would end as a page
    // without a picture; copied, both are plain copies.
    void oneFileUnderTwoNames_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("in place, symbolic link") << false << false;
        QTest::newRow("in place, hard link") << false << true;
        QTest::newRow("keep, symbolic link") << true << false;
    }
    void oneFileUnderTwoNames() {
        QFETCH(bool, keep);
        QFETCH(bool, hardLink);
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, keep);
        const QString second = fixture.source + QStringLiteral("b.jpg");
        if (hardLink)
            QCOMPARE(::link(QFile::encodeName(Album.ImagePaths[1]).constData(),
                            QFile::encodeName(second).constData()),
                     0);
        else
            QVERIFY(QFile::link(QStringLiteral("a.jpg"), second));
        Album.PhotoCount = 2;
        Album.ImagePaths[2] = second;
        const auto before = Snapshot(fixture.root.path());
        PlatformRecorder recorder;

        const BuildOutcome outcome = BuildAlbum(Album);

        if (keep) {
            QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
            QCOMPARE(ReadBytes(Album.AlbumFolder + QStringLiteral("n2.jpg")),
                     ReadBytes(Album.ImagePaths[1]));
            return;
        }
        const Refusal refusal = RefusalOf(outcome);
        QCOMPARE(refusal.problem, QStringLiteral("файл входит в альбом дважды"));
        QCOMPARE(refusal.item, second);
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // What could only fail after every photo was renamed is found first.
    void refusesAFolderThatIsADisk() {
        SmallDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, false);
        WriteJpeg(disk.path() + QStringLiteral("a.jpg"));
        Album.SourceFolder = disk.path();
        Album.ImagePaths[1] = disk.path() + QStringLiteral("a.jpg");
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));

        QVERIFY2(refusal.problem.contains(QStringLiteral("корень подключённого диска")),
                 qPrintable(refusal.problem));
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("a.jpg")});
    }

    void refusesAPathBeyondTheSystemsLimit() {
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, false);
        // Deep folders whose album files' paths would pass the limit.
        QString deep = fixture.source;
        while (QFile::encodeName(deep).size() < 3980)
            deep += QString(50, u'д') + u'/';
        QVERIFY(QDir().mkpath(deep));
        WriteJpeg(deep + QStringLiteral("a.jpg"));
        Album.SourceFolder = deep;
        Album.ImagePaths[1] = deep + QStringLiteral("a.jpg");
        Album.AlbumTitle = QString(120, u'ж');
        const auto before = Snapshot(fixture.root.path());
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));

        QVERIFY2(refusal.problem.contains(QStringLiteral("слишком длинный")),
                 qPrintable(refusal.problem));
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // Folders the user may not change: the build runs as a user who is not
    // root, in a child process, and changes nothing.
    void refusesFoldersThisUserMayNotChange_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("problem");
        QTest::newRow("in place: the source folder") << "in-place"
                                                     << "source"
                                                     << "исходную папку нельзя изменять";
        QTest::newRow("in place: the folder that holds it")
            << "in-place"
            << "parent"
            << "папку, в которой лежит исходная папка, нельзя изменять";
        QTest::newRow("keep: the album folder") << "keep"
                                                << "album"
                                                << "папку альбома нельзя изменять";
    }
    void refusesFoldersThisUserMayNotChange() {
        QFETCH(QString, mode);
        QFETCH(QString, locked);
        QFETCH(QString, problem);
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, mode == QLatin1String("keep"));
        // Everything is open to the other user but the locked folder.
        for (const QString& folder : {fixture.root.path(), fixture.source, fixture.source + Title})
            if (QFileInfo::exists(folder))
                ::chmod(QFile::encodeName(folder).constData(), 0777);
        const QString lockedFolder = locked == QLatin1String("source")   ? fixture.source
                                     : locked == QLatin1String("parent") ? fixture.parent
                                                                         : fixture.source + Title;
        ::chmod(QFile::encodeName(lockedFolder).constData(), 0555);
        const auto before = Snapshot(fixture.root.path());

        QByteArray output;
        const int exitCode = RunAsOtherUser(QCoreApplication::applicationFilePath(),
                                            {BuildChildArgument, fixture.source, mode}, &output);

        ::chmod(QFile::encodeName(lockedFolder).constData(), 0755);
        QCOMPARE(exitCode, 0);
        const QStringList lines = QString::fromUtf8(output).split(u'\n');
        QCOMPARE(lines.value(1), QStringLiteral("Альбом не создан: ") + problem);
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // A button picture this user cannot read stops the build before it
    // renames anything, not after every photo has its new name.
    void refusesAButtonPictureThatCannotBeRead() {
        QTemporaryDir programFolder;
        OpenToEveryone(programFolder.path());
        const QString program = programFolder.filePath(QStringLiteral("test_build_safety"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        for (const QString& picture : Pictures)
            QVERIFY(
                QFile::copy(TestProgramFolder() + u'/' + picture, programFolder.filePath(picture)));
        ::chmod(QFile::encodeName(programFolder.filePath(Pictures[2])).constData(), 0);
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, false);
        for (const QString& folder : {fixture.root.path(), fixture.source})
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        const auto before = Snapshot(fixture.root.path());

        QByteArray output;
        const int exitCode = RunAsOtherUser(
            program, {BuildChildArgument, fixture.source, QStringLiteral("in-place")}, &output);

        QCOMPARE(exitCode, 0);
        const QStringList lines = QString::fromUtf8(output).split(u'\n');
        QCOMPARE(lines.value(0), programFolder.filePath(Pictures[2]));
        QCOMPARE(lines.value(1), QStringLiteral("Альбом не создан: картинку кнопки в папке "
                                                "программы нельзя прочитать"));
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // The program's own folder as the photo folder: its button pictures are
    // the album's own, and a copy onto itself is no copy.
    void buildsInTheProgramsOwnFolder() {
        SourceFixture fixture({}, false, false);
        const QString program = fixture.source + QStringLiteral("test_build_safety");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        for (const QString& picture : Pictures)
            QVERIFY(QFile::copy(TestProgramFolder() + u'/' + picture, fixture.source + picture));
        WriteJpeg(fixture.source + QStringLiteral("a.jpg"));

        QProcess child;
        child.start(program, {BuildChildArgument, fixture.source, QStringLiteral("in-place")});
        QVERIFY(child.waitForFinished(60000));

        QCOMPARE(child.exitCode(), 3);
        const QString album = fixture.parent + Title + u'/';
        for (const QString& picture : Pictures)
            QCOMPARE(ReadBytes(album + picture), ReadBytes(TestProgramFolder() + u'/' + picture));
        QVERIFY(QFileInfo::exists(album + QStringLiteral("n1.jpg")));
    }

    // A full disk half-way: once there is room again, "Создать" once more
    // finishes the job, and every photo keeps one name.
    void aRetryAfterAFullDiskFinishes_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("webCopies");
        QTest::newRow("in place") << false << false;
        QTest::newRow("keep") << true << false;
        QTest::newRow("keep, web copies") << true << true;
    }
    void aRetryAfterAFullDiskFinishes() {
        QFETCH(bool, keep);
        QFETCH(bool, webCopies);
        SmallDisk disk(512 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        SourceFixture fixture(
            {QStringLiteral("c.jpg"), QStringLiteral("n1.jpg"), QStringLiteral("a.jpg")}, true,
            keep, disk.path());
        Album.WebCopies = webCopies;
        QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 3);
        const QList<QByteArray> originals = photos;
        if (webCopies) {
            // The album's photos are then the copies, as the build makes them.
            for (int k = 1; k <= 3; ++k)
                photos[k - 1] =
                    MakeWebCopy(Album.ImagePaths[k],
                                Album.NoThumbnails ? WebCopyShape::Framed : WebCopyShape::Fitted,
                                QColor(Album.BackRed, Album.BackGreen, Album.BackBlue))
                        .jpeg;
        }
        const QString filler = disk.path() + QStringLiteral("filler");
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        while (fill.write(QByteArray(4096, 'x')) == 4096 && fill.flush()) {
        }
        fill.close();
        PlatformRecorder recorder;

        const FileFailure failure = FailureOf(BuildAlbum(Album));
        QCOMPARE(failure.reason, QStringLiteral("На диске не осталось места."));
        // Named as the user knows the file, not as it was written beside.
        QVERIFY2(!failure.path.contains(QStringLiteral(".kadrix-")), qPrintable(failure.path));
        // Nothing cut short stays behind: no photo copy in part, no file
        // that was to replace another.
        const QStringList left = QDir(Album.AlbumFolder).entryList(QDir::Files | QDir::Hidden);
        for (int k = 1; keep && k <= 3; ++k) {
            const QString copy = Album.AlbumFolder + QStringLiteral("n%1.jpg").arg(k);
            QVERIFY2(!QFileInfo::exists(copy) || ReadBytes(copy) == photos[k - 1],
                     qPrintable(copy));
        }
        QVERIFY2(left.filter(QStringLiteral(".kadrix-")).isEmpty(), qPrintable(left.join(u' ')));

        QVERIFY(QFile::remove(filler));
        const BuildOutcome retry = BuildAlbum(Album);
        QVERIFY2(!retry, qPrintable(ProblemText(retry)));
        const QString album = Album.AlbumFolder;
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(ReadBytes(album + QStringLiteral("n%1.jpg").arg(k)), photos[k - 1]);
        if (!keep) {
            VerifyEachPhotoOnce(album, originals);
            QVERIFY(!QFileInfo::exists(album + RenameJournalName));
        }
    }

    // A photo gone during the run: put back, the retry finishes; the photos
    // already renamed are the album's own, not "deleted".
    void aRetryAfterAVanishedPhotoFinishes() {
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, false);
        const QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 2);
        const QString vanishing = Album.ImagePaths[2];
        PlatformRecorder recorder;
        SetProgressFunction([&](const QString&) { QFile::remove(vanishing); });
        QVERIFY(BuildAlbum(Album));
        SetProgressFunction(nullptr);

        WriteBytes(vanishing, photos[1]);
        const BuildOutcome retry = BuildAlbum(Album);

        QVERIFY2(!retry, qPrintable(ProblemText(retry)));
        const QString album = fixture.parent + Title + u'/';
        QCOMPARE(ReadBytes(album + QStringLiteral("n1.jpg")), photos[0]);
        QCOMPARE(ReadBytes(album + QStringLiteral("n2.jpg")), photos[1]);
    }

    // A photo written to by another program during its copy: the album gets
    // it as it was or as it became, never a mix of both; one that changes
    // again while it is copied once more stops the build, which names it.
    void aPhotoChangedDuringItsCopyIsNeverCopiedTorn_data() {
        QTest::addColumn<bool>("allTheTime");
        QTest::newRow("cut short once as its copy starts") << false;
        QTest::newRow("rewritten all the time") << true;
    }
    void aPhotoChangedDuringItsCopyIsNeverCopiedTorn() {
        QFETCH(bool, allTheTime);
        SourceFixture fixture({QStringLiteral("большое.jpg")}, false, true);
        const QString photo = Album.ImagePaths[1];
        // Large enough that copying it takes a while.
        QByteArray before(64 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(1251).fillRange(reinterpret_cast<quint32*>(before.data()),
                                         before.size() / 4);
        WriteBytes(photo, before);
        const QString copy = fixture.source + Title + QStringLiteral("/n1.jpg");
        PlatformRecorder recorder;

        BuildOutcome outcome;
        {
            SecondWriter writer(photo, allTheTime);
            outcome = BuildAlbum(Album);
        }
        // A busy machine may give the writer no turn during a whole build,
        // which then copies the photo as it stood: the album goes, and the
        // next build meets the changes.
        for (int build = 2; allTheTime && !outcome && build <= 5; ++build) {
            QDir album(fixture.source + Title);
            for (const QString& name : album.entryList(QDir::Files))
                QVERIFY(album.remove(name));
            SecondWriter writer(photo, allTheTime);
            outcome = BuildAlbum(Album);
        }

        if (!allTheTime) {
            QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
            const QByteArray copied = ReadBytes(copy);
            QVERIFY2(copied == before || copied == before.left(1000),
                     qPrintable(QString::number(copied.size())));
            return;
        }
        const FileFailure failure = FailureOf(outcome);
        QCOMPARE(failure.from, photo);
        QVERIFY2(failure.reason.contains(QStringLiteral("менялся, пока его копировали")),
                 qPrintable(failure.reason));
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(fixture.source + Title + QStringLiteral("/start.htm")));
    }

    // Keep mode: at «Создать» the album folder holds only what this program
    // wrote there, as it left it; anything else may be another program's
    // album and is never written over.
    void keepModeNeverWritesOverAnotherProgramsFiles_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another program built its album there") << "other album" << true;
        QTest::newRow("another program put a file there") << "other file" << true;
        QTest::newRow("another program rewrote a page of this album") << "rewritten page" << true;
        QTest::newRow("this program's own album, built again") << "own album" << false;
    }
    void keepModeNeverWritesOverAnotherProgramsFiles() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, true);
        const QString album = fixture.source + Title + u'/';
        PlatformRecorder recorder;
        if (meanwhile == QLatin1String("other album")) {
            QVERIFY(BuiltByAnotherProgram(fixture.source, true));
        } else if (meanwhile == QLatin1String("other file")) {
            WriteBytes(album + QStringLiteral("заметки.txt"), "someone else's");
        } else {
            QVERIFY2(!BuildAlbum(Album), "the first build");
            if (meanwhile == QLatin1String("rewritten page"))
                WriteBytes(album + QStringLiteral("start.htm"), "someone else's page");
        }
        const auto before = Snapshot(fixture.root.path());

        const BuildOutcome outcome = BuildAlbum(Album);

        if (!refused) {
            QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
            return;
        }
        const Refusal refusal = RefusalOf(outcome);
        QVERIFY2(refusal.advice.contains(QStringLiteral("Фотоальбом с таким именем уже существует. "
                                                        "Программа не позволяет перезаписывать "
                                                        "альбомы.")),
                 qPrintable(refusal.advice));
        QVERIFY(refusal.item.startsWith(album));
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // In place: a folder that another program is converting (its rename
    // journal there) is refused before anything changes.
    void inPlaceRefusesAFolderAnotherProgramConverts() {
        const QStringList order = {QStringLiteral("b.jpg"), QStringLiteral("a.jpg")};
        SourceFixture fixture(order, false, false);
        // The other program has its journal in place and is about to rename.
        QVERIFY(BuildEndedAtRename(fixture.source, false, order, PageRenames(2) + 2));
        QVERIFY(QFileInfo::exists(fixture.source + RenameJournalName));
        const auto before = Snapshot(fixture.root.path());
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));

        QVERIFY2(refusal.problem.contains(QStringLiteral("превращает в альбом другая программа")),
                 qPrintable(refusal.problem));
        QCOMPARE(refusal.item, fixture.source + RenameJournalName);
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // In place: the folder renamed away during the run, another folder of
    // its name in its place. No photo is renamed, in either folder.
    void inPlaceStopsWhenTheFolderIsRenamedUnderIt() {
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, false);
        const QString moved = fixture.parent + QStringLiteral("Перенесена/");
        PlatformRecorder recorder;
        SetProgressFunction([&](const QString&) {
            if (!QFileInfo::exists(moved)) {
                QVERIFY(QDir().rename(fixture.source, moved));
                QVERIFY(QDir().mkdir(fixture.source));
                WriteJpeg(fixture.source + QStringLiteral("b.jpg"), 7);
            }
        });

        const Refusal refusal = RefusalOf(BuildAlbum(Album));
        SetProgressFunction(nullptr);

        QVERIFY2(refusal.problem.contains(QStringLiteral("переименовала или заменила другая "
                                                         "программа")),
                 qPrintable(refusal.problem));
        QCOMPARE(refusal.item, fixture.source);
        for (const QString& folder : {moved, fixture.source})
            QCOMPARE(QDir(folder).entryList({QStringLiteral("n*.jpg")}, QDir::Files),
                     QStringList());
        QVERIFY(QFileInfo::exists(moved + QStringLiteral("a.jpg")));
    }

    // A file that appears under a new name during the run is not the album's
    // own: it is never moved, and the run stops naming it.
    void aStrangerUnderANewNameStopsTheRun() {
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, false);
        const QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 2);
        const QString stranger = fixture.source + QStringLiteral("n2.jpg");
        PlatformRecorder recorder;
        SetProgressFunction([&](const QString&) {
            if (!QFileInfo::exists(stranger))
                WriteBytes(stranger, "someone else's");
        });

        const Refusal refusal = RefusalOf(BuildAlbum(Album));
        SetProgressFunction(nullptr);

        QCOMPARE(refusal.item, stranger);
        QVERIFY2(refusal.problem.contains(QStringLiteral("не из альбома")),
                 qPrintable(refusal.problem));
        QCOMPARE(ReadBytes(stranger), QByteArray("someone else's"));
        // No photo was renamed yet.
        QCOMPARE(ReadBytes(fixture.source + QStringLiteral("b.jpg")), photos[0]);
        QCOMPARE(ReadBytes(fixture.source + QStringLiteral("a.jpg")), photos[1]);
    }

    // The process ends while the pages are written, during a page's pause:
    // no page stands under its name, empty or half-written, and in place
    // the photos keep their names.
    void aCrashWhileThePagesAreWrittenLeavesNoPartPage_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("crashAt");
        // Keep mode: three copies, then the start page's three entries and
        // the three photo pages; in place the pages alone.
        QTest::newRow("keep mode, in the start page") << true << 5;
        QTest::newRow("keep mode, in a photo page") << true << 8;
        QTest::newRow("in place, in the start page") << false << 2;
        QTest::newRow("in place, in a photo page") << false << 5;
    }
    void aCrashWhileThePagesAreWrittenLeavesNoPartPage() {
        QFETCH(bool, keep);
        QFETCH(int, crashAt);
        const QStringList order = {QStringLiteral("c.jpg"), QStringLiteral("a.jpg"),
                                   QStringLiteral("b.jpg")};
        SourceFixture fixture(order, false, keep);
        const QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 3);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KADRIX_CRASH_AT_PAUSE"), QString::number(crashAt));
        child.setProcessEnvironment(environment);
        const QStringList arguments = {BuildChildArgument, fixture.source,
                                       keep ? QStringLiteral("keep") : QStringLiteral("in-place"),
                                       QStringLiteral("-")};
        child.start(QCoreApplication::applicationFilePath(), arguments + order);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 77);

        const QString album = keep ? fixture.source + Title + u'/' : fixture.source;
        QCOMPARE(QDir(album).entryList({QStringLiteral("*.htm")}, QDir::Files), QStringList());
        if (!keep) {
            for (int k = 1; k <= 3; ++k)
                QCOMPARE(ReadBytes(fixture.source + order[k - 1]), photos[k - 1]);
        }
    }

    // The process ends at each rename in turn, as a crash or a power cut
    // would end it; choosing the folder again completes the conversion.
    void aCrashAtAnyRenameIsCompletedLater_data() {
        QTest::addColumn<int>("crashAt");
        // Photos in a new order in a folder converted before: the pages,
        // direct renames, parked ones and their second steps.
        for (int step = 1; step <= PageRenames(3) + 12; ++step)
            QTest::addRow("before rename %d", step) << step;
    }
    void aCrashAtAnyRenameIsCompletedLater() {
        QFETCH(int, crashAt);
        const QStringList order = {QStringLiteral("n2.jpg"), QStringLiteral("n1.jpg"),
                                   QStringLiteral("Мост.JPG")};
        SourceFixture fixture(order, true, false);
        const QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 3);
        const QList<QByteArray> thumbs = PhotoBytes(Album.ThumbPaths, 3);
        OpenToEveryone(fixture.root.path());

        const bool crashed = BuildEndedAtRename(fixture.source, true, order, crashAt);
        const QString folder = crashed ? fixture.source : fixture.parent + Title + u'/';
        const bool journalLeft = QFileInfo::exists(folder + RenameJournalName);

        PlatformRecorder recorder;
        ResetToFreshStart();
        FolderChange(Album, folder);

        QVERIFY(!QFileInfo::exists(folder + RenameJournalName));
        if (crashed && !journalLeft && QFileInfo::exists(folder + order[2])) {
            // Ended before the journal was in place: nothing was renamed.
            QVERIFY(recorder.messages.isEmpty());
            for (int k = 1; k <= 3; ++k)
                QCOMPARE(ReadBytes(folder + order[k - 1]), photos[k - 1]);
            return;
        }
        QCOMPARE(recorder.messages.size(), journalLeft ? 1 : 0);
        if (journalLeft)
            QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("было прервано")),
                     qPrintable(recorder.messages[0].text));
        VerifyPhotosUnderNewNames(folder, photos, thumbs);
    }

    // A file that took a new name after the crash is never moved: the
    // completion stops, says why, and keeps the journal for a later try.
    void aCompletionStopsAtAStrangerUnderANewName() {
        const QStringList order = {QStringLiteral("IMG_3.JPG"), QStringLiteral("IMG_1.JPG"),
                                   QStringLiteral("IMG_2.JPG")};
        SourceFixture fixture(order, false, false);
        const QList<QByteArray> photos = PhotoBytes(Album.ImagePaths, 3);
        // After the pages, the journal is put in place by the first rename,
        // the first photo takes its new name by the second.
        QVERIFY(BuildEndedAtRename(fixture.source, false, order, PageRenames(3) + 3));
        WriteBytes(fixture.source + QStringLiteral("n3.jpg"), "someone else's");

        PlatformRecorder recorder;
        ResetToFreshStart();
        FolderChange(Album, fixture.source);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("не удалось")),
                 qPrintable(recorder.messages[0].text));
        QCOMPARE(ReadBytes(fixture.source + QStringLiteral("n3.jpg")),
                 QByteArray("someone else's"));
        QVERIFY(QFileInfo::exists(fixture.source + RenameJournalName));
        VerifyEachPhotoOnce(fixture.source, photos);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == BuildChildArgument)
        return RunBuildChild(app.arguments());
    TestBuildSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_build_safety.moc"
