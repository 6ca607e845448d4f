#include "fixtures.h"
#include "format/album_pages.h"
#include "generate/build_album.h"
#include "page_fixtures.h"
#include "platform/desktop/progress.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

namespace {

// Gives the progress expected once the photos are dealt with: all start page entries first, then
// all photo pages. Two photos make eight events, a caption and a pause of 200 for entries 1 and 2,
// then a caption and a pause of 300 for pages 1 and 2. No photos make an empty list.
QStringList EntryAndPageEvents(int photoCount) {
    QStringList events;
    for (int k = 1; k <= photoCount; ++k)
        events << QStringLiteral("caption:Добавка указателя на изображение:  %1").arg(k)
               << QStringLiteral("pause:200");
    for (int k = 1; k <= photoCount; ++k)
        events << QStringLiteral("caption:Страница для изображения:  %1").arg(k)
               << QStringLiteral("pause:300");
    return events;
}

// value() gives an empty array for a missing key, so without the check for an empty original, a
// picture missing on both sides could pass as equal.
void VerifyButtonPictures(const QMap<QString, QByteArray>& album) {
    for (const QString& picture : Pictures) {
        const QByteArray original = ReadBytes(TestProgramFolder() + u'/' + picture);
        QVERIFY2(!original.isEmpty(), qPrintable(picture + QStringLiteral(" beside the test")));
        QCOMPARE(album.value(picture), original);
    }
}

// Whether the folder refuses new files, which it does not for root.

// Runs when the test starts itself from a copy placed in a folder without
// all the button pictures: builds the *.jpg files of the folder as an album
// and prints the failure.

// Photos named out of order, a Cyrillic name with an upper-case extension, and none.
void AddAlbumCases() {
    // Shared by keepMode and inPlaceMode, so a row added here runs in both. The columns land in
    // the table of whichever _data method makes the call.
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<bool>("thumbnails");
    // Album order b, Мост, a is not the sorted order, so a build that sorted its photos would put
    // the wrong picture in n1.jpg.
    QTest::newRow("thumbnails") << QStringList{"b.jpg", "Мост.JPG", "a.jpg"} << true;
    QTest::newRow("no thumbnails") << QStringList{"b.jpg", "a.jpg"} << false;
    QTest::newRow("no photos") << QStringList() << false;
}

using Breaker = std::function<QString(SourceFixture&)>;

} // namespace

// A data column needs a type that Qt's meta-type system knows, and this macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Breaker)

class TestBuildAlbum : public QObject {
    Q_OBJECT
private slots:
    // The parent comes back with its closing slash, and a slash at the end of the input does not
    // count as a level: "D:/Photos/Trip/" gives "D:/Photos/", not itself.
    void parentFolderOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("hasParent");
        QTest::newRow("file") << "D:/Photos/Trip/a.jpg"
                              << "D:/Photos/Trip/" << true;
        QTest::newRow("folder") << "D:/Photos/Trip/"
                                << "D:/Photos/" << true;
        QTest::newRow("in a drive root") << "D:/a"
                                         << "D:/" << true;
        // A root has no value at all, which callers can tell apart from an empty path.
        QTest::newRow("drive root") << "D:/" << QString() << false;
        QTest::newRow("unix folder") << "/home/Поездка/"
                                     << "/home/" << true;
        QTest::newRow("in the root") << "/home/"
                                     << "/" << true;
        QTest::newRow("root") << "/" << QString() << false;
        // Without a folder part there is no parent either; the current folder is not assumed.
        QTest::newRow("bare name") << "a.jpg" << QString() << false;
        QTest::newRow("bare folder") << "Trip/" << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void parentFolderOf() {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QFETCH(bool, hasParent);
        const std::optional<QString> result = ParentFolderOf(path);
        // Compared before the value is read: when a parent is expected but missing, QCOMPARE
        // leaves the test here and the empty optional is never dereferenced.
        QCOMPARE(result.has_value(), hasParent);
        if (hasParent)
            QCOMPARE(*result, parent);
    }

    void keepMode_data() { AddAlbumCases(); }
    // The source has to come out byte for byte as it was, with the album as the only addition. The
    // photos are copies, and the pages must equal what StartPage and PhotoPage give for the final
    // Album.
    void keepMode() {
        QFETCH(QStringList, photos);
        QFETCH(bool, thumbnails);
        SourceFixture fixture(photos, thumbnails, true);
        WriteBytes(fixture.source + QStringLiteral("notes.txt"), "notes");
        // Taken after the fixture has made the empty album folder, so the key "Лето/" is already
        // in it.
        const auto before = Snapshot(fixture.source);
        PlatformRecorder recorder;

        const BuildOutcome failure = BuildAlbum(Album);
        QVERIFY2(!failure, qPrintable(ProblemText(failure)));

        const QString albumFolder = fixture.source + Title + u'/';
        QCOMPARE(Album.AlbumFolder, albumFolder);
        const auto album = Snapshot(albumFolder);
        // The map's keys come out sorted, so the expected names have to be in sorted order too.
        // Equal lists also mean that no helper file was left in the album.
        QCOMPARE(album.keys(), AlbumFileNames(photos.size(), thumbnails));
        for (int k = 1; k <= photos.size(); ++k) {
            QCOMPARE(album.value(QStringLiteral("n%1.jpg").arg(k)), ReadBytes(Album.ImagePaths[k]));
            if (thumbnails)
                QCOMPARE(album.value(QStringLiteral("n%1-m.jpg").arg(k)),
                         ReadBytes(Album.ThumbPaths[k]));
        }
        VerifyButtonPictures(album);
        QCOMPARE(PageLines(album.value(QStringLiteral("start.htm"))),
                 ModelFileLines(StartPage(Album), Album));
        for (qint16 k = 1; k <= photos.size(); ++k)
            QCOMPARE(PageLines(album.value(QStringLiteral("n%1.htm").arg(k))),
                     ModelFileLines(PhotoPage(Album, k), Album));

        auto after = Snapshot(fixture.source);
        // Drops what lies inside the album folder but keeps the folder's own key, which is in the
        // earlier snapshot as well. What remains must match it exactly.
        after.removeIf([](const auto& item) {
            return item.key().startsWith(Title + u'/') && item.key() != Title + u'/';
        });
        QCOMPARE(after, before);

        QStringList events;
        // Only photos are announced while copying. The row with thumbnails expects the same
        // events, so a thumbnail is copied without a caption or pause of its own.
        for (int k = 1; k <= photos.size(); ++k)
            events << QStringLiteral("caption:Копируется файл изображения:\r\n") +
                          QDir::toNativeSeparators(fixture.source + photos[k - 1])
                   << QStringLiteral("pause:300");
        QCOMPARE(recorder.events, events + EntryAndPageEvents(photos.size()));
    }

    void inPlaceMode_data() { AddAlbumCases(); }
    // The source folder itself becomes the album, so the originals are gone afterwards and the
    // contents have to be checked against the earlier snapshot.
    void inPlaceMode() {
        QFETCH(QStringList, photos);
        QFETCH(bool, thumbnails);
        SourceFixture fixture(photos, thumbnails, false);
        // Files that are not photos of the album stay under their own names.
        WriteBytes(fixture.source + QStringLiteral("notes.txt"), "notes");
        // It has a photo's extension but is not in ImagePaths, so a build that went by the
        // folder's listing would rename it as well.
        WriteJpeg(fixture.source + QStringLiteral("extra.jpg"), 77);
        const auto before = Snapshot(fixture.source);
        // Copied before the build, because an in-place build rewrites these paths to the new names
        // as it renames.
        const PhotoTexts images = Album.ImagePaths;
        const PhotoTexts thumbs = Album.ThumbPaths;
        PlatformRecorder recorder;

        const BuildOutcome failure = BuildAlbum(Album);
        QVERIFY2(!failure, qPrintable(ProblemText(failure)));

        const QString albumFolder = fixture.parent + Title + u'/';
        QCOMPARE(Album.AlbumFolder, albumFolder);
        // The old folder must be gone and the new one alone in the parent, which rules out both a
        // copy and a temporary folder left beside it.
        QVERIFY(!QFileInfo::exists(fixture.source));
        QCOMPARE(QDir(fixture.parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{Title});

        const auto album = Snapshot(albumFolder);
        QStringList names = AlbumFileNames(photos.size(), thumbnails);
        names << QStringLiteral("extra.jpg") << QStringLiteral("notes.txt");
        names.sort();
        QCOMPARE(album.keys(), names);
        for (int k = 1; k <= photos.size(); ++k) {
            // Cutting off the source folder's path leaves the key the snapshot uses, such as
            // "b.jpg".
            QCOMPARE(album.value(QStringLiteral("n%1.jpg").arg(k)),
                     before.value(images[k].mid(fixture.source.size())));
            if (thumbnails)
                QCOMPARE(album.value(QStringLiteral("n%1-m.jpg").arg(k)),
                         before.value(thumbs[k].mid(fixture.source.size())));
        }
        QCOMPARE(album.value(QStringLiteral("notes.txt")), QByteArray("notes"));
        QCOMPARE(album.value(QStringLiteral("extra.jpg")),
                 before.value(QStringLiteral("extra.jpg")));
        VerifyButtonPictures(album);
        // Renaming shows no progress, so the events begin with the start page entries and have no
        // copying captions before them.
        QCOMPARE(recorder.events, EntryAndPageEvents(photos.size()));
    }

    // A folder converted before, with its photos put in a new order: the new
    // names are held by the album's own files.
    void inPlaceReusesOwnNames_data() {
        QTest::addColumn<QStringList>("order");
        // A cycle of two: n2.jpg has to become n1.jpg while n1.jpg has to become n2.jpg. Renaming
        // either one directly would hit the other, so one must step aside first.
        QTest::newRow("swapped") << QStringList{"n2.jpg", "n1.jpg", "n3.jpg"};
        // The same problem with three files, where no photo has a free name to go to.
        QTest::newRow("rotated") << QStringList{"n2.jpg", "n3.jpg", "n1.jpg"};
        // A chain without a cycle: n1.jpg is free, so n2.jpg can take it, then n3.jpg takes n2.jpg
        // and new.jpg takes n3.jpg. Done in another order, it would meet names still in use.
        QTest::newRow("shifted") << QStringList{"n2.jpg", "n3.jpg", "new.jpg"};
        // Each photo already has its final name, which must not be taken for a clash with another
        // file.
        QTest::newRow("names kept") << QStringList{"n1.jpg", "n2.jpg", "n3.jpg"};
    }
    void inPlaceReusesOwnNames() {
        QFETCH(QStringList, order);
        SourceFixture fixture(order, true, false);
        // Pages and pictures of the earlier album are replaced; a file that
        // happens to bear a temporary name is left alone.
        WriteBytes(fixture.source + QStringLiteral("start.htm"), QByteArray(5000, 'x'));
        WriteBytes(fixture.source + QStringLiteral("back-bt.gif"), "old");
        WriteBytes(fixture.source + QStringLiteral("~n1.jpg"), "someone's");
        WriteBytes(fixture.source + QStringLiteral("~n1-m.jpg"), "someone's");
        const auto before = Snapshot(fixture.source);
        PlatformRecorder recorder;

        const BuildOutcome failure = BuildAlbum(Album);
        QVERIFY2(!failure, qPrintable(ProblemText(failure)));

        // The build has moved the folder, so the new path comes from Album and not from the
        // fixture.
        const auto album = Snapshot(Album.AlbumFolder);
        QStringList names = AlbumFileNames(3, true);
        // The two foreign files are the only "~" names allowed, so a temporary name that the build
        // forgot to rename back would fail the comparison below.
        names << QStringLiteral("~n1-m.jpg") << QStringLiteral("~n1.jpg");
        names.sort();
        QCOMPARE(album.keys(), names);
        for (int k = 1; k <= 3; ++k) {
            // order holds the names from before the build. In the swapped row n1.jpg must now hold
            // what n2.jpg held, and its thumbnail must have moved with it.
            const QString photo = order[k - 1];
            QCOMPARE(album.value(QStringLiteral("n%1.jpg").arg(k)), before.value(photo));
            QCOMPARE(album.value(QStringLiteral("n%1-m.jpg").arg(k)),
                     before.value(photo.chopped(4) + QStringLiteral("-m.jpg")));
        }
        QCOMPARE(album.value(QStringLiteral("~n1.jpg")), QByteArray("someone's"));
        VerifyButtonPictures(album);
        QCOMPARE(PageLines(album.value(QStringLiteral("start.htm"))),
                 ModelFileLines(StartPage(Album), Album));
    }

    // The target name exists already, but it is the source folder itself, so this must not be
    // refused like a different folder of that name beside the source. The title is set after the
    // fixture, which fills in its own.
    void inPlaceFolderThatBearsTheTitleKeepsItsName() {
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, false);
        Album.AlbumTitle = QStringLiteral("Поездка");
        PlatformRecorder recorder;
        const BuildOutcome failure = BuildAlbum(Album);
        QVERIFY2(!failure, qPrintable(ProblemText(failure)));
        QCOMPARE(Album.AlbumFolder, fixture.source);
        QCOMPARE(Snapshot(fixture.source).keys(), AlbumFileNames(1, false));
    }

    // What would fail half-way is found first, and nothing is touched.
    void refusesBeforeChangingAnything_data() {
        // A breaker spoils the fixture or Album in one way and returns the path the refusal has to
        // name, or an empty string when no file is to blame. The problem column holds the exact
        // text of the reason.
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<Breaker>("breaker");
        QTest::addColumn<QString>("problem");

        // The album is b.jpg and a.jpg in that order, so a.jpg needs the name n2.jpg.
        QTest::newRow("in place: a new photo name held by a file outside the album")
            << false << false << Breaker([](SourceFixture& f) {
                   WriteBytes(f.source + QStringLiteral("n2.jpg"), "not in the album");
                   return f.source + QStringLiteral("n2.jpg");
               })
            << QStringLiteral("новое имя фотографии занято файлом не из альбома");
        // Thumbnails are on in this row, as n1-m.jpg is only needed then.
        QTest::newRow("in place: a new thumbnail name held by a folder")
            << false << true << Breaker([](SourceFixture& f) {
                   QDir().mkdir(f.source + QStringLiteral("n1-m.jpg"));
                   return f.source + QStringLiteral("n1-m.jpg");
               })
            << QStringLiteral("новое имя фотографии занято: там папка");
        QTest::newRow("in place: a folder named after the album beside the source")
            << false << false << Breaker([](SourceFixture& f) {
                   QDir().mkdir(f.parent + Title);
                   return f.parent + Title;
               })
            << QStringLiteral("рядом с исходной папкой уже есть папка «Лето», поэтому исходную "
                              "папку нельзя так переименовать");
        QTest::newRow("in place: a file named after the album beside the source")
            << false << false << Breaker([](SourceFixture& f) {
                   WriteBytes(f.parent + Title, "x");
                   return f.parent + Title;
               })
            << QStringLiteral("рядом с исходной папкой уже есть файл «Лето», поэтому исходную "
                              "папку нельзя так переименовать");
        // Only Album changes here. By parentFolderOf "/" has no parent, so there is no place in
        // which to give it a new name.
        QTest::newRow("in place: a root source folder")
            << false << false << Breaker([](SourceFixture&) {
                   Album.SourceFolder = QStringLiteral("/");
                   return QStringLiteral("/");
               })
            << QStringLiteral("исходная папка - корень диска, её нельзя переименовать");
        // The file is removed inside the breaker, before the snapshot, so its absence is part of
        // the state that must stay unchanged.
        QTest::newRow("in place: a photo gone") << false << true << Breaker([](SourceFixture&) {
            QFile::remove(Album.ImagePaths[2]);
            return Album.ImagePaths[2];
        }) << QStringLiteral("файл изображения не найден");
        QTest::newRow("in place: a thumbnail gone") << false << true << Breaker([](SourceFixture&) {
            QFile::remove(Album.ThumbPaths[1]);
            return Album.ThumbPaths[1];
        }) << QStringLiteral("файл изображения не найден");
        // Photo 2 takes the path of photo 1. The file exists, so a check for missing files alone
        // would let it through, yet one file cannot be renamed to both n1.jpg and n2.jpg.
        QTest::newRow("in place: one file named twice")
            << false << false << Breaker([](SourceFixture&) {
                   Album.ImagePaths[2] = Album.ImagePaths[1];
                   return Album.ImagePaths[1];
               })
            << QStringLiteral("файл входит в альбом дважды");
        // A title with a separator would lead the album out of its parent folder. The fault lies
        // in the text and not in a file, so the expected item is empty.
        QTest::newRow("in place: a title that is a path")
            << false << false << Breaker([](SourceFixture&) {
                   Album.AlbumTitle = QStringLiteral("../Лето");
                   return QString();
               })
            << QStringLiteral("название альбома «../Лето» не годится в имя папки");
        QTest::newRow("keep: a photo gone") << true << false << Breaker([](SourceFixture&) {
            QFile::remove(Album.ImagePaths[2]);
            return Album.ImagePaths[2];
        }) << QStringLiteral("файл изображения не найден");
        QTest::newRow("keep: a thumbnail gone") << true << true << Breaker([](SourceFixture&) {
            QFile::remove(Album.ThumbPaths[2]);
            return Album.ThumbPaths[2];
        }) << QStringLiteral("файл изображения не найден");
        // rmdir succeeds because the fixture leaves the folder empty. The refusal names it with a
        // closing slash, unlike the rows about a clash beside the source.
        QTest::newRow("keep: the album folder gone")
            << true << false << Breaker([](SourceFixture& f) {
                   QDir().rmdir(f.source + Title);
                   return f.source + Title + u'/';
               })
            << QStringLiteral("папка альбома не найдена");
        // An empty title would make the album folder the source folder, whose
        // photos the copies would overwrite.
        QTest::newRow("keep: an empty title") << true << false << Breaker([](SourceFixture&) {
            Album.AlbumTitle.clear();
            return QString();
        }) << QStringLiteral("название альбома «» не годится в имя папки");
    }
    void refusesBeforeChangingAnything() {
        QFETCH(bool, keep);
        QFETCH(bool, thumbnails);
        QFETCH(Breaker, breaker);
        QFETCH(QString, problem);
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, thumbnails, keep);
        // The breaker runs before the snapshot, so its own damage is not taken for a change made
        // by the build.
        const QString path = breaker(fixture);
        const auto before = Snapshot(fixture.root.path());
        // A marker that no build would write, to show that a refused in-place build leaves the
        // field alone. It is not checked for keep builds.
        Album.AlbumFolder = QStringLiteral("untouched");
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));
        QCOMPARE(refusal.problem, problem);
        QCOMPARE(refusal.item, path);
        QVERIFY(!refusal.advice.isEmpty());
        // The snapshot starts at the temporary root and not at the source, so changes beside the
        // source folder would show as well.
        QCOMPARE(Snapshot(fixture.root.path()), before);
        // No caption and no pause means that the refusal came before any visible work.
        QVERIFY(recorder.events.isEmpty());
        if (!keep)
            QCOMPARE(Album.AlbumFolder, QStringLiteral("untouched"));
    }

    // The program's own folder lacks a picture: a copy of this test, started
    // from a folder of its own, builds and reports.
    void refusesWithoutAButtonPicture_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("keep") << QStringLiteral("keep");
        QTest::newRow("in place") << QStringLiteral("in-place");
    }
    void refusesWithoutAButtonPicture() {
        QFETCH(QString, mode);
        QTemporaryDir programFolder;
        const QString program = programFolder.filePath(QStringLiteral("test_build_album"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        for (const QString& picture : {Pictures[0], Pictures[1]})
            QVERIFY(
                QFile::copy(TestProgramFolder() + u'/' + picture, programFolder.filePath(picture)));
        SourceFixture fixture({QStringLiteral("a.jpg")}, false, mode == QStringLiteral("keep"));
        const auto before = Snapshot(fixture.root.path());

        QProcess child;
        child.start(program, {QStringLiteral("--build-child"), fixture.source, mode});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // A Windows child's text output ends its lines with CR LF.
        const QStringList output = QString::fromUtf8(child.readAllStandardOutput())
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .split(u'\n');
        QCOMPARE(output.value(0), programFolder.filePath(QStringLiteral("ish-bt.gif")));
        QCOMPARE(output.value(1),
                 QStringLiteral("Альбом не создан: в папке программы нет картинки кнопки"));
        QCOMPARE(Snapshot(fixture.root.path()), before);
    }

    // A photo deleted by someone else while the run shows its progress: the
    // run stops with the reason, and the album folder stays empty, as no
    // file of the album takes its name before all of them are written.
    void keepModeReportsAPhotoThatVanishes() {
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, true, true);
        PlatformRecorder recorder;
        SetProgressFunction([](const QString&) { QFile::remove(Album.ImagePaths[2]); });

        const FileFailure failure = FailureOf(BuildAlbum(Album));
        QCOMPARE(failure.path, Album.AlbumFolder + QStringLiteral("n2.jpg"));
        QVERIFY(!failure.reason.isEmpty());
        QCOMPARE(Snapshot(fixture.source).keys(),
                 (QStringList{QStringLiteral("a-m.jpg"), QStringLiteral("b-m.jpg"),
                              QStringLiteral("b.jpg"), Title + u'/'}));
    }

    // In place the pages are written before any photo is renamed, so photo 2 vanishes during the
    // entries and is only missed at its rename.
    void inPlaceReportsAPhotoThatVanishes() {
        SourceFixture fixture({QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}, false, false);
        PlatformRecorder recorder;
        SetProgressFunction([](const QString&) { QFile::remove(Album.ImagePaths[2]); });

        const FileFailure failure = FailureOf(BuildAlbum(Album));
        // The path still lies in the source folder, so renaming the folder comes after renaming
        // the photos.
        QCOMPARE(failure.path, fixture.source + QStringLiteral("n2.jpg"));
        QVERIFY(!failure.reason.isEmpty());
        // The pages are written and the first photo has its new name; the
        // folder keeps its name, and the journal the rename still to do.
        QCOMPARE(Snapshot(fixture.source).keys(),
                 (QStringList{RenameJournalName, QStringLiteral("n1.htm"), QStringLiteral("n1.jpg"),
                              QStringLiteral("n2.htm"), QStringLiteral("start.htm")}));
        // Album follows the renames one by one, so after a stop its path for photo 1 still leads
        // to a file that exists.
        QCOMPARE(Album.ImagePaths[1], fixture.source + QStringLiteral("n1.jpg"));
    }
};

// Written by hand because a child start has to be caught before QtTest reads the command line,
// where --build-child would be an unknown option. The application object comes first, since
// arguments() and applicationFilePath() depend on it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QStringLiteral("--build-child"))
        return RunBuildChild(app.arguments());
    TestBuildAlbum test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_build_album.moc"
