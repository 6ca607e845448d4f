/*
 * Tests the way from picking a source folder to a filled album, all through the shared Album.
 * Changing the folder stores its path with a final slash and counts the photos in it; a click on a
 * file yields a preview path and leaves the count alone. The collection run then relies on that
 * earlier count to decide whether there is anything to collect, lists the folder afresh, and
 * stores at most forty photos in natural order. Tests of the run therefore change the folder
 * first, except where the refusal without that step is the point. Messages and answers to
 * questions go through PlatformRecorder.
 */
#include "collect/source_folder.h"
#include "collect_fixture.h"
#include "fixtures.h"
#include "jpeg_writer.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/posix/native_names.h"
#include "platform_recorder.h"
#include "raw_file_name.h"
#include "state/album_state.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// These texts are compared whole with what the program shows, so their spacing and punctuation
// must match it character for character.
const QString NoImages = QStringLiteral("В выбранной папке нет файлов изображений");
const QString Limit = QStringLiteral("Программа может обработать только 40 изображений");
const QString DefaultTitleQuestion = QStringLiteral(
    "Что, так просто,\"Мой альбом\"? А где фантазия?  Хотите вернуться и изменит его?");

// The folder list's change to `folder`, with the listing the screen hands on.
QString ChangeTo(const QString& folder) {
    // The returned text is only part of the result: the call also updates SourceFolder and
    // PhotoCount in Album, which most callers here look at instead.
    return FolderChange(Album, folder).folderText;
}

} // namespace

class TestSourceFolder : public QObject {
    Q_OBJECT
private slots:
    // Puts Album back to its starting state before each row; tests that need another starting
    // folder call the reset again themselves.
    void init() { ResetToFreshStart(QDir::currentPath()); }

    void folderChangeCountsTheListedPhotos_data() {
        QTest::addColumn<bool>("givenWithSlash");
        QTest::newRow("folder list path without final slash") << false;
        QTest::newRow("folder list path with final slash") << true;
    }
    void folderChangeCountsTheListedPhotos() {
        QFETCH(bool, givenWithSlash);
        QTemporaryDir dir;
        const QString folder = FolderOf(dir);
        // All six count: the extension matches in any letter case, .jpeg is as good as .jpg, and a
        // '#' in the name does not matter. The items added next must leave the count at six.
        WritePhotos(folder,
                    {"Море.jpg", "ЗАКАТ.JPG", "b.Jpg", "c#d.jpg", "камера.jpeg", "ТЕЛЕФОН.JPEG"});
        WriteUnlistedItems(folder);

        const QString text = ChangeTo(givenWithSlash ? folder : dir.path());

        QCOMPARE(Album.SourceFolder, folder);
        // The shown text uses the platform's separators, while the path in Album keeps forward
        // slashes.
        QCOMPARE(text, QDir::toNativeSeparators(folder));
        // PhotoCount is a signed 16-bit number and QCOMPARE wants both sides of one type, hence
        // the explicit qint16.
        QCOMPARE(Album.PhotoCount, qint16(6));
    }

    void folderChangeCountsBeyondFortyAndSaturates_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("count");
        // The folder change does not apply the limit of forty; that comes only with the collection
        // run.
        QTest::newRow("57 files") << 57 << 57;
        // One more than a signed 16-bit number can hold. The count has to stop at 32767; a plain
        // conversion would wrap round to -32768 and look like a folder without photos.
        QTest::newRow("more than a 16-bit count holds") << 32768 << 32767;
    }
    void folderChangeCountsBeyondFortyAndSaturates() {
        QFETCH(int, files);
        QFETCH(int, count);
        QTemporaryDir dir;
        // Only the names are counted, so empty files do.
        for (int i = 0; i < files; ++i) {
            QFile file(FolderOf(dir) + QString::number(i) + QStringLiteral(".jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ChangeTo(dir.path());
        QCOMPARE(int(Album.PhotoCount), count);
    }

    // The root already ends in its slash, so adding the final slash must not turn it into a double
    // one, neither in the drive change nor in the folder change after it.
    void driveChangeMovesToTheRootWithOneSlash() {
        const QString folder = DriveChange(QStringLiteral("/"));
        QCOMPARE(folder, QStringLiteral("/"));
        ChangeTo(folder);
        QCOMPARE(Album.SourceFolder, QStringLiteral("/"));
    }

    void fileClickPreviewsPhotoEndings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("previewed");
        QTest::newRow("jpg") << QStringLiteral("Море.jpg") << true;
        QTest::newRow("upper-case JPG") << QStringLiteral("ЛЕТО.JPG") << true;
        QTest::newRow("mixed case") << QStringLiteral("a.jPg") << true;
        QTest::newRow("jpeg") << QStringLiteral("кадр.jpeg") << true;
        QTest::newRow("upper-case JPEG") << QStringLiteral("ТЕЛЕФОН.JPEG") << true;
        QTest::newRow("png") << QStringLiteral("кадр.png") << false;
        QTest::newRow("text file") << QStringLiteral("заметки.txt") << false;
        // The preview goes by the last letters of the name alone, so a name without a point is
        // previewed as well.
        QTest::newRow("ends in jpg without a point") << QStringLiteral("фотоjpg") << true;
    }
    void fileClickPreviewsPhotoEndings() {
        QFETCH(QString, name);
        QFETCH(bool, previewed);
        QTemporaryDir dir;
        // Each row's file is written by the same call, so the name is the only thing that can make
        // one previewed and another not.
        WriteJpeg(FolderOf(dir) + name);
        // Before any folder change the file list shows its starting folder,
        // which the state holds without a final slash.
        ResetToFreshStart(dir.path());

        // No folder change comes before the click, so the click itself has to bring the starting
        // folder into the form with a final slash.
        const FileClickResult result = FileClick(Album, name);

        QCOMPARE(Album.SourceFolder, FolderOf(dir));
        QCOMPARE(result.folderText, QDir::toNativeSeparators(FolderOf(dir)));
        QCOMPARE(result.previewPath.has_value(), previewed);
        // The optional is read only when a preview is expected; the comparison above has then
        // already established that it holds a path.
        if (previewed)
            QCOMPARE(*result.previewPath, FolderOf(dir) + name);
        // A photo may lie in the folder, yet the count stays 0: a click does not count, only a
        // folder change does.
        QCOMPARE(Album.PhotoCount, qint16(0));
    }

    void fileClickLeavesTheFolderCount() {
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a.jpg", "b.jpg"});
        // Sets the count to 2 first, so that a click which reset or recounted for the single file
        // would be noticed.
        ChangeTo(dir.path());
        const FileClickResult result = FileClick(Album, QStringLiteral("a.jpg"));
        QCOMPARE(Album.SourceFolder, FolderOf(dir));
        QCOMPARE(result.previewPath,
                 std::optional<QString>(FolderOf(dir) + QStringLiteral("a.jpg")));
        QCOMPARE(Album.PhotoCount, qint16(2));
    }

    void collectionRunRefusesAFolderWithoutPhotos_data() {
        QTest::addColumn<bool>("folderChanged");
        // In this row the folder does hold a photo, but no folder change has counted it. The run
        // goes by PhotoCount, still 0, and refuses without looking at the disk.
        QTest::newRow("right after start-up") << false;
        QTest::newRow("folder with no listed photo") << true;
    }
    void collectionRunRefusesAFolderWithoutPhotos() {
        QFETCH(bool, folderChanged);
        QTemporaryDir dir;
        if (folderChanged)
            WriteUnlistedItems(FolderOf(dir));
        else
            WritePhotos(FolderOf(dir), {"a.jpg"});
        // Makes the test directory the starting folder; only the second row goes on to an actual
        // folder change.
        ResetToFreshStart(dir.path());
        if (folderChanged)
            ChangeTo(dir.path());
        PlatformRecorder platform;

        QVERIFY(!CollectImages(Album, QStringLiteral("Лето")));

        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages[0].text, NoImages);
        QCOMPARE(platform.messages[0].caption, QStringLiteral("KADRIX"));
        QVERIFY(!platform.messages[0].yesNo);
        // A refused run must leave no trace: neither the new title nor a first photo is stored.
        QCOMPARE(Album.AlbumTitle, QString());
        QCOMPARE(Album.ImagePaths[1], QString());
    }

    void collectionRunTakesTheFirstFortyInListingOrder_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("one") << 1;
        QTest::newRow("forty") << 40;
        QTest::newRow("forty-one") << 41;
        QTest::newRow("fifty") << 50;
    }
    void collectionRunTakesTheFirstFortyInListingOrder() {
        QFETCH(int, files);
        QTemporaryDir dir;
        const QString folder = FolderOf(dir);
        QStringList names = NumberedNames(QStringLiteral("Фото#снимок "), files, QString());
        // Even indexes get .jpg and odd ones .JPG, so an order or filter that treated the two
        // differently would break the sequence checked below.
        for (int i = 0; i < names.size(); ++i)
            names[i] += i % 2 ? QStringLiteral(".JPG") : QStringLiteral(".jpg");
        WritePhotos(folder, names);
        WriteUnlistedItems(folder);
        PlatformRecorder platform;

        QVERIFY(ChooseFolderAndCollect(folder, QStringLiteral("Лето у моря")));

        QCOMPARE(Album.AlbumTitle, QStringLiteral("Лето у моря"));
        // With 41 files 40 are stored and the limit message appears once; with exactly 40 the same
        // number is stored without a message.
        const int stored = qMin(files, MaxPhotos);
        QCOMPARE(int(Album.PhotoCount), stored);
        for (int k = 1; k <= stored; ++k)
            QCOMPARE(Album.ImagePaths[k], folder + names[k - 1]);
        QCOMPARE(platform.messageTexts(), files > MaxPhotos ? QStringList{Limit} : QStringList{});
    }

    // A thumbnail beside its photo is no photo of its own: the limit counts
    // photos only, and the list holds no thumbnail.
    void collectionRunCountsThumbnailsOfOtherPhotosAsThumbnails_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("photos"); // the first of them, when there are many
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("limited");
        const QStringList forty = NumberedNames(QStringLiteral("IMG_"), 40, QStringLiteral(".JPG"));
        const QStringList fortyOne =
            NumberedNames(QStringLiteral("IMG_"), 41, QStringLiteral(".JPG"));
        // Eighty files, but only forty count towards the limit. The thumbnails are named in lower
        // case and the photos in upper case, so pairing has to ignore case.
        QTest::newRow("40 photos with their 40 thumbnails")
            << forty + NumberedNames(QStringLiteral("img_"), 40, QStringLiteral("-m.jpg")) << forty
            << 40 << false;
        QTest::newRow("41 photos with their 41 thumbnails")
            << fortyOne + NumberedNames(QStringLiteral("IMG_"), 41, QStringLiteral("-M.JPG"))
            << forty << 40 << true;
        // There is no b.jpg, so b-m.jpg has nothing to be the thumbnail of and is kept as a photo,
        // while a-m.jpg is dropped beside a.jpg.
        QTest::newRow("a thumbnail without its photo is a photo")
            << QStringList{"a.jpg", "a-m.jpg", "b-m.jpg"} << QStringList{"a.jpg", "b-m.jpg"} << 2
            << false;
        // The extensions of photo and thumbnail need not agree: телефон-m.jpg belongs to
        // ТЕЛЕФОН.JPEG.
        QTest::newRow("jpeg photos and thumbnails of either extension")
            << QStringList{"камера.jpeg", "камера-m.jpeg", "ТЕЛЕФОН.JPEG", "телефон-m.jpg"}
            << QStringList{"камера.jpeg", "ТЕЛЕФОН.JPEG"} << 2 << false;
        QTest::newRow("only thumbnails")
            << QStringList{"a-m.jpg", "b-m.jpg"} << QStringList{"a-m.jpg", "b-m.jpg"} << 2 << false;
        // The mark counts only directly before the extension. In a-m.b.jpg it stands earlier, so
        // both files are photos, and this one sorts before a.jpg.
        QTest::newRow("a mark not before the extension")
            << QStringList{"a.jpg", "a-m.b.jpg"} << QStringList{"a-m.b.jpg", "a.jpg"} << 2 << false;
    }
    void collectionRunCountsThumbnailsOfOtherPhotosAsThumbnails() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, photos);
        QFETCH(int, count);
        QFETCH(bool, limited);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), files);
        PlatformRecorder platform;

        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Лето")));

        QCOMPARE(platform.messageTexts(), limited ? QStringList{Limit} : QStringList{});
        QCOMPARE(int(Album.PhotoCount), count);
        // In the row with 41 photos the list holds just the first forty, so this also shows that
        // the last one in order is the one left out.
        for (int k = 1; k <= photos.size(); ++k)
            QCOMPARE(Album.ImagePaths[k], FolderOf(dir) + photos[k - 1]);
    }

    // Names that are no UTF-8 (here Windows-1251 and Latin-1 bytes) or that
    // begin with a byte-order mark are photos like any other: each collected
    // path reaches its own file.
    void collectionRunTakesNamesAsTheyStand_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QByteArrayList>("rawNames");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("one among photos")
            << 2 << QByteArrayList{"\xcb\xe5\xf2\xee.jpg"} << 3 << QStringList{};
        // One numbered photo and one raw-named photo make 2; the third file is recognized as a
        // thumbnail although its name is no UTF-8.
        QTest::newRow("upper-case extension and its thumbnail")
            << 1 << QByteArrayList{"caf\xe9.JPG", "caf\xe9-m.jpg"} << 2 << QStringList{};
        QTest::newRow("every photo")
            << 0 << QByteArrayList{"\xcb\xe5\xf2\xee.jpg", "\xff.jpg", "\xef\xbb\xbf\xd0\x9a.jpg"}
            << 3 << QStringList{};
        // The raw-named file is the forty-first photo. The limit message proves that it was
        // counted and not silently passed over.
        QTest::newRow("beyond forty")
            << 40 << QByteArrayList{"\xff.jpg"} << 40 << QStringList{Limit};
        QTest::newRow("no photo among them")
            << 1 << QByteArrayList{"\xcb\xe5\xf2\xee.txt"} << 1 << QStringList{};
    }
    void collectionRunTakesNamesAsTheyStand() {
        QFETCH(int, photos);
        QFETCH(QByteArrayList, rawNames);
        QFETCH(int, count);
        QFETCH(QStringList, messages);
        RawNamesDir dir;
        WritePhotos(FolderOf(dir), NumberedNames(QStringLiteral("Фото "), photos, ".jpg"));
        // The names are written as bytes, because going through ordinary text could replace the
        // very bytes that the rows are about.
        for (const QByteArray& name : rawNames)
            QVERIFY(WriteRawNamedFile(dir.path(), name, FlatJpeg(7, 8, 8)));
        PlatformRecorder platform;

        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Лето")));

        QCOMPARE(platform.messageTexts(), messages);
        QCOMPARE(int(Album.PhotoCount), count);
        // Collects the native path behind each album entry. Two entries that led to the same file
        // would fall together in the set and leave it smaller than the count, which the check
        // after the loop catches.
        QSet<QByteArray> reached;
        for (int k = 1; k <= count; ++k) {
            // The stored path must lead back to an existing file; a name damaged on its way
            // through QString would not.
            QCOMPARE(KindOf(Album.ImagePaths[k]), ItemKind::File);
            reached.insert(NativePath(Album.ImagePaths[k]));
        }
        QCOMPARE(reached.size(), count);
    }

    // The photos take their places in the order a file manager shows.
    void collectionRunTakesTheOrderPeopleSee_data() {
        QTest::addColumn<QStringList>("order");
        QStringList album;
        // Twelve names are enough to tell numeric from plain text order, which would put n10.jpg
        // before n2.jpg.
        for (int k = 1; k <= 12; ++k)
            album.append(QStringLiteral("n%1.jpg").arg(k));
        QTest::newRow("an album converted before") << album;
        // Numbers compare by value and letters without case: 0001, 2, 10. Leading zeros do not
        // matter.
        QTest::newRow("camera names") << QStringList{"img_0001.jpg", "IMG_2.JPG", "IMG_10.JPG"};
        // Cyrillic names come before Latin ones here, and the extension has no say in the order.
        QTest::newRow("jpeg among jpg")
            << QStringList{"камера.jpeg", "снимок.jpg", "ТЕЛЕФОН.JPEG", "IMG_1.JPG"};
        // Ё sorts together with Е, so the next letters decide: Ёлка, Ель, Ёрш. By character code
        // both names with Ё would come before Ель.
        QTest::newRow("Ё in its place")
            << QStringList{"Ёлка.jpg", "Ель.jpg", "Ёрш.jpg", "Яблоко.jpg"};
    }
    void collectionRunTakesTheOrderPeopleSee() {
        QFETCH(QStringList, order);
        QTemporaryDir dir;
        QStringList written = order;
        // The files are created in the opposite order, so a listing that merely followed creation
        // would not pass.
        std::reverse(written.begin(), written.end());
        WritePhotos(FolderOf(dir), written);
        PlatformRecorder platform;

        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Лето")));

        QCOMPARE(int(Album.PhotoCount), order.size());
        for (int k = 1; k <= order.size(); ++k)
            QCOMPARE(Album.ImagePaths[k], FolderOf(dir) + order[k - 1]);
    }

    void collectionRunGoesOnWhenThePhotosWereRemovedSince() {
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a.jpg", "b.jpg"});
        // Counts two photos while they still exist. That count lets the run past its refusal of an
        // empty folder, although the new listing then finds nothing.
        ChooseFolder(FolderOf(dir));
        QVERIFY(QFile::remove(FolderOf(dir) + QStringLiteral("a.jpg")));
        QVERIFY(QFile::remove(FolderOf(dir) + QStringLiteral("b.jpg")));
        PlatformRecorder platform;

        // The run still succeeds: the title is taken, the count drops to 0 and no message is
        // shown.
        QVERIFY(CollectImages(Album, QStringLiteral("Пусто")));

        QCOMPARE(Album.PhotoCount, qint16(0));
        QCOMPARE(Album.AlbumTitle, QStringLiteral("Пусто"));
        QVERIFY(platform.messages.isEmpty());
    }

    void defaultTitleAsksFirst_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("opens");
        // Yes means going back to change the title, so the run returns false; No accepts the
        // default title and goes on.
        QTest::newRow("default, Yes: back to the title")
            << DefaultAlbumTitle << true << true << false;
        QTest::newRow("default, No: go on with it") << DefaultAlbumTitle << false << true << true;
        // Only the exact default title raises the question. One more space or another letter case
        // counts as the user's own title.
        QTest::newRow("trailing space")
            << QStringLiteral("Мой фотоальбом ") << true << false << true;
        QTest::newRow("other letter case")
            << QStringLiteral("мой фотоальбом") << true << false << true;
    }
    void defaultTitleAsksFirst() {
        QFETCH(QString, title);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a.jpg", "b.jpg"});
        ChooseFolder(FolderOf(dir));
        // An earlier title makes it visible whether a run that was broken off has overwritten it.
        Album.AlbumTitle = QStringLiteral("Прошлый альбом");
        PlatformRecorder platform;
        // An answer is prepared only where a question is expected; in the other rows answerYes is
        // not used.
        if (asked)
            platform.answers = {answerYes};

        QCOMPARE(CollectImages(Album, title), opens);

        if (asked) {
            QCOMPARE(platform.messages.size(), 1);
            QCOMPARE(platform.messages[0].text, DefaultTitleQuestion);
            QCOMPARE(platform.messages[0].caption, QStringLiteral("Внимание!"));
            QVERIFY(platform.messages[0].yesNo);
        } else {
            QVERIFY(platform.messages.isEmpty());
        }
        QCOMPARE(Album.AlbumTitle, opens ? title : QStringLiteral("Прошлый альбом"));
        // Going back leaves the first photo slot empty, so the question has to come before
        // anything is stored.
        QCOMPARE(Album.ImagePaths[1], opens ? FolderOf(dir) + QStringLiteral("a.jpg") : QString());
        // The count is 2 either way: from the folder change if the run stopped, from the new
        // listing if it went on.
        QCOMPARE(Album.PhotoCount, qint16(2));
    }
};

QTEST_GUILESS_MAIN(TestSourceFolder)
#include "test_source_folder.moc"
