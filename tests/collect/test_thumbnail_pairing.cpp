/*
 * Checks how a folder's files are split into photos and thumbnails and how each photo gets its own
 * thumbnail. Two tests call the name rules IsThumbnailName and IsOwnThumbnail directly. The others
 * write files into a temporary folder, collect it and run ThumbnailScan on the shared Album, then
 * compare its result, the messages shown and the counts and paths left in Album. Collection has to
 * come first, because the scan works from the names it listed. Album outlives a test, so each scan
 * test starts with a collection of its own.
 */
#include "collect/thumbnail_names.h"
#include "collect/thumbnail_pairing.h"
#include "collect_fixture.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The limit messages are spelled out here in full, so a change of the wording, or of the 40 it
// names, fails the rows of limits.
const QString TooManyImages =
    QStringLiteral("Программа может обработать для WEB только 40 изображений");
const QString TooManyThumbnails =
    QStringLiteral("Программа может обработать для WEB только 40 миниатюр");

// Builds the text expected when photos and thumbnails do not pair up. The photo count comes first
// and the thumbnail count second: Mismatch(39, 40) ends in "39 -  40", with two blanks after the
// hyphen.
QString Mismatch(int photos, int thumbs) {
    return QStringLiteral("Проверьте наличие миниатюр и их соответствие главным изображениям в "
                          "выбранной папке. Найдено:  %1 -  %2")
        .arg(photos)
        .arg(thumbs);
}

// Turns the first count entries of a path array into bare file names. Slot numbers start at 1, as
// photo numbers do, so slot 0 is not looked at. The folder has to end in its separator, because
// exactly folder.size() characters are cut off and the rest is compared with names such as a.jpg.
QStringList Slots(const PhotoTexts& paths, int count, const QString& folder) {
    QStringList names;
    for (int k = 1; k <= count; ++k) {
        // A path from elsewhere would lose the wrong characters in the cut below. One marked entry
        // is returned instead, so that the caller's comparison fails and shows the path.
        if (!paths[k].startsWith(folder))
            return {QStringLiteral("outside the folder: ") + paths[k]};
        names.append(paths[k].mid(folder.size()));
    }
    return names;
}

// The outcome of one tick: what ThumbnailScan returned and the texts of the messages shown during
// that call.
struct Scanned {
    bool ticked;
    QStringList messages;
};

// The selection screen's walk to the folder, then a tick of the thumbnail box.
Scanned CollectAndTick(const QString& folder) {
    // Covers the collection, and nothing reads it. The second recorder is created only after the
    // collection, so the messages returned are those of the tick.
    PlatformRecorder collecting;
    ChooseFolderAndCollect(folder, QStringLiteral("Альбом"));
    PlatformRecorder platform;
    const bool ticked = ThumbnailScan(Album, true);
    return {ticked, platform.messageTexts()};
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. QFETCH finds a column by its name and type, so both have to agree between the two slots.
class TestThumbnailPairing : public QObject {
    Q_OBJECT
private slots:
    // The rule that the rows pin down: a name is a thumbnail's when it has at least 7 characters
    // and "-m" or "-M" stands right before its first point.
    void thumbnailClassOfOneName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("thumbnail");
        QTest::newRow("photo") << QStringLiteral("IMG_0001.JPG") << false;
        QTest::newRow("its thumbnail") << QStringLiteral("IMG_0001-m.JPG") << true;
        QTest::newRow("upper-case mark, as cameras write")
            << QStringLiteral("IMG_0001-M.JPG") << true;
        QTest::newRow("7 characters") << QStringLiteral("x-m.jpg") << true;
        QTest::newRow("6 characters") << QStringLiteral("-m.jpg") << false;
        QTest::newRow("m without hyphen") << QStringLiteral("forum.jpg") << false;
        // The first point follows "ab", so the "-m" before the second point does not count.
        QTest::newRow("only the first point counts") << QStringLiteral("ab.c-m.jpg") << false;
        // The length rule counts the whole name, not what stands before the mark: this one has 11
        // characters and nothing before its mark, yet it is a thumbnail.
        QTest::newRow("mark before the first of two points")
            << QStringLiteral("-m.фото.jpg") << true;
        // Only one character stands before the first point. A two-character mark cannot fit there,
        // and looking two places back would start before the name.
        QTest::newRow("first point is the second character")
            << QStringLiteral("a.bc-m.jpg") << false;
        QTest::newRow("no point at all") << QStringLiteral("снимок-m") << false;
        QTest::newRow("Cyrillic м is no mark") << QStringLiteral("Лето-м.jpg") << false;
    }
    void thumbnailClassOfOneName() {
        QFETCH(QString, name);
        QFETCH(bool, thumbnail);
        QCOMPARE(IsThumbnailName(name), thumbnail);
    }

    // Rows for the pairing rule: the photo's name without its extension, followed by the mark, has
    // to equal the thumbnail's name without its extension, letter case aside. One may end in jpg
    // and the other in jpeg.
    void ownThumbnailOfAPhoto_data() {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<bool>("own");
        QTest::newRow("same case")
            << QStringLiteral("holiday.jpg") << QStringLiteral("holiday-m.jpg") << true;
        QTest::newRow("camera photo, lower-case thumbnail")
            << QStringLiteral("IMG_1.JPG") << QStringLiteral("img_1-m.jpg") << true;
        QTest::newRow("upper-case mark")
            << QStringLiteral("IMG_1.JPG") << QStringLiteral("IMG_1-M.JPG") << true;
        QTest::newRow("Cyrillic in other case")
            << QStringLiteral("Ёлка у Дома.jpg") << QStringLiteral("ёЛКА У ДОМА-m.Jpg") << true;
        QTest::newRow("extension case does not matter")
            << QStringLiteral("x.JPG") << QStringLiteral("x-m.jpg") << true;
        QTest::newRow("jpeg") << QStringLiteral("камера.jpeg") << QStringLiteral("камера-m.jpeg")
                              << true;
        QTest::newRow("upper-case JPEG")
            << QStringLiteral("ТЕЛЕФОН.JPEG") << QStringLiteral("телефон-m.JPEG") << true;
        QTest::newRow("jpeg photo, jpg thumbnail")
            << QStringLiteral("кадр.jpeg") << QStringLiteral("кадр-m.jpg") << true;
        QTest::newRow("jpg photo, jpeg thumbnail")
            << QStringLiteral("кадр.JPG") << QStringLiteral("кадр-M.Jpeg") << true;
        // Cutting a fixed four characters from "кадр.jpeg" would leave "кадр." and accept this
        // thumbnail. The photo's name proper is "кадр", so it is refused.
        QTest::newRow("the whole jpeg extension is dropped")
            << QStringLiteral("кадр.jpeg") << QStringLiteral("кадр.-m.jpeg") << false;
        QTest::newRow("paths in one folder")
            << QStringLiteral("/фото/Сад.jpg") << QStringLiteral("/фото/сад-m.jpg") << true;
        // IMG_10 begins with IMG_1. A comparison of the beginnings alone would give photo 1 the
        // thumbnail of photo 10.
        QTest::newRow("another photo's thumbnail")
            << QStringLiteral("IMG_1.JPG") << QStringLiteral("IMG_10-m.JPG") << false;
        QTest::newRow("a longer name")
            << QStringLiteral("IMG_1.JPG") << QStringLiteral("IMG_1a-m.JPG") << false;
        QTest::newRow("no mark") << QStringLiteral("a.jpg") << QStringLiteral("a-x.jpg") << false;
        QTest::newRow("the photo itself")
            << QStringLiteral("a.jpg") << QStringLiteral("a.jpg") << false;
        // The file systems' case tables map letter to letter; ß is not "ss".
        QTest::newRow("no expansion of letters")
            << QStringLiteral("Straße.jpg") << QStringLiteral("STRASSE-m.jpg") << false;
    }
    void ownThumbnailOfAPhoto() {
        QFETCH(QString, photo);
        QFETCH(QString, thumbnail);
        QFETCH(bool, own);
        QCOMPARE(IsOwnThumbnail(photo, thumbnail), own);
    }

    // A single file shows its class in the counts of the mismatch message.
    void classifiesNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("thumbs");
        QTest::newRow("x-m.jpg, 7 characters") << QStringLiteral("x-m.jpg") << 0 << 1;
        QTest::newRow("-m.jpg, 6 characters") << QStringLiteral("-m.jpg") << 1 << 0;
        QTest::newRow("only the first point counts") << QStringLiteral("ab.c-m.jpg") << 1 << 0;
        QTest::newRow("upper-case M") << QStringLiteral("A-M.jpg") << 0 << 1;
        QTest::newRow("Cyrillic, upper-case extension") << QStringLiteral("Лето-m.JPG") << 0 << 1;
        QTest::newRow("mark before the first of two points")
            << QStringLiteral("-m.фото.jpg") << 0 << 1;
        QTest::newRow("first point is the second character")
            << QStringLiteral("a.bc-m.jpg") << 1 << 0;
        QTest::newRow("jpeg thumbnail") << QStringLiteral("x-m.jpeg") << 0 << 1;
        QTest::newRow("jpeg photo") << QStringLiteral("ТЕЛЕФОН.JPEG") << 1 << 0;
    }
    void classifiesNames() {
        QFETCH(QString, name);
        QFETCH(int, photos);
        QFETCH(int, thumbs);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {name});
        // Adds items that must not be counted: the numbers in the message still have to cover the
        // one listed file and nothing more.
        WriteUnlistedItems(FolderOf(dir));

        const Scanned scan = CollectAndTick(FolderOf(dir));

        // A lone file has no partner, so the scan refuses in each row, whichever class the name
        // falls into. The counts stay in Album after the refusal and have to agree with the
        // message.
        QVERIFY(!scan.ticked);
        QCOMPARE(scan.messages, QStringList{Mismatch(photos, thumbs)});
        // The casts give both sides of QCOMPARE the same type, whatever integer type the counts
        // have.
        QCOMPARE(int(Album.PhotoCount), photos);
        QCOMPARE(int(Album.ThumbCount), thumbs);
        QVERIFY(Album.NoThumbnails);
    }

    // Rows with paired thumbnails keep the box ticked; the others end in the
    // mismatch message and the album goes on without thumbnails.
    void scanSplitsAndPairs_data() {
        // An entry of "paired" is the thumbnail expected for the photo at the same place in
        // "photos"; an empty "paired" means that the scan refuses. Photos and thumbs are filled in
        // for refused rows too, because the split is kept and its counts go into the message.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<int>("thumbs");
        QTest::addColumn<QStringList>("paired");
        // Listed as a-m.jpg, a.jpg, b-m.jpg, b.jpg.
        QTest::newRow("thumbnails listed before their photos")
            << QStringList{"a.jpg", "a-m.jpg", "b.jpg", "b-m.jpg"} << QStringList{"a.jpg", "b.jpg"}
            << 2 << QStringList{"a-m.jpg", "b-m.jpg"};
        // Listed as лес-m, лес-я-m, лес-я, лес: the thumbnails come in the
        // opposite order to their photos.
        QTest::newRow("thumbnails listed in the opposite order")
            << QStringList{"лес.jpg", "лес-m.jpg", "лес-я.jpg", "лес-я-m.jpg"}
            << QStringList{"лес-я.jpg", "лес.jpg"} << 2 << QStringList{"лес-я-m.jpg", "лес-m.jpg"};
        QTest::newRow("extension case does not matter")
            << QStringList{"x.JPG", "x-m.jpg"} << QStringList{"x.JPG"} << 1
            << QStringList{"x-m.jpg"};
        QTest::newRow("jpeg photos and thumbnails")
            << QStringList{"камера.jpeg",    "камера-m.jpeg", "ТЕЛЕФОН.JPEG",
                           "ТЕЛЕФОН-m.JPEG", "дом.jpg",       "дом-m.jpg"}
            << QStringList{"дом.jpg", "камера.jpeg", "ТЕЛЕФОН.JPEG"} << 3
            << QStringList{"дом-m.jpg", "камера-m.jpeg", "ТЕЛЕФОН-m.JPEG"};
        QTest::newRow("titles and comments in the names")
            << QStringList{"Дом#у реки.jpg", "Дом#у реки-m.jpg", "Сад.jpg", "Сад-m.Jpg"}
            << QStringList{"Дом#у реки.jpg", "Сад.jpg"} << 2
            << QStringList{"Дом#у реки-m.jpg", "Сад-m.Jpg"};
        QTest::newRow("three photos, no thumbnail")
            << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"a.jpg", "b.jpg", "c.jpg"} << 0
            << QStringList{};
        // Equal counts are not enough: with 0 photos and 0 thumbnails the scan still refuses and
        // reports both zeros.
        QTest::newRow("no listed file at all")
            << QStringList{} << QStringList{} << 0 << QStringList{};
        QTest::newRow("only thumbnails")
            << QStringList{"a-m.jpg", "b-m.jpg"} << QStringList{} << 2 << QStringList{};
        QTest::newRow("a thumbnail missing") << QStringList{"a.jpg", "a-m.jpg", "b.jpg"}
                                             << QStringList{"a.jpg", "b.jpg"} << 1 << QStringList{};
        // The counts agree, but photo b would show c's thumbnail.
        QTest::newRow("counts agree, names do not")
            << QStringList{"a.jpg", "b.jpg", "a-m.jpg", "c-m.jpg"} << QStringList{"a.jpg", "b.jpg"}
            << 2 << QStringList{};
        QTest::newRow("letter case of the name does not matter")
            << QStringList{"holiday.jpg", "Holiday-m.jpg"} << QStringList{"holiday.jpg"} << 1
            << QStringList{"Holiday-m.jpg"};
        // Listed as IMG_2-M, IMG_2, img_10-m, IMG_10: the numbers in order.
        QTest::newRow("camera names, thumbnails in other case")
            << QStringList{"IMG_10.JPG", "img_10-m.jpg", "IMG_2.JPG", "IMG_2-M.JPG"}
            << QStringList{"IMG_2.JPG", "IMG_10.JPG"} << 2
            << QStringList{"IMG_2-M.JPG", "img_10-m.jpg"};
    }
    void scanSplitsAndPairs() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, photos);
        QFETCH(int, thumbs);
        QFETCH(QStringList, paired);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), files);
        WriteUnlistedItems(FolderOf(dir));

        const Scanned scan = CollectAndTick(FolderOf(dir));

        // The empty list doubles as the sign of a refusal, so a row that is to stay ticked has to
        // name at least one thumbnail.
        const bool ticked = !paired.isEmpty();
        QCOMPARE(scan.ticked, ticked);
        QCOMPARE(Album.NoThumbnails, !ticked);
        QCOMPARE(scan.messages,
                 ticked ? QStringList{} : QStringList{Mismatch(photos.size(), thumbs)});
        QCOMPARE(int(Album.ThumbCount), thumbs);
        QCOMPARE(Slots(Album.ImagePaths, Album.PhotoCount, FolderOf(dir)), photos);
        // After a refusal the order of the thumbnail paths is left open, so they are compared only
        // while the box stays ticked.
        if (ticked)
            QCOMPARE(Slots(Album.ThumbPaths, Album.PhotoCount, FolderOf(dir)), paired);
    }

    // The scan takes the listed names in order and stops at the first file over a limit of 40,
    // with the message for its kind. What it holds by then is still paired, so a message and a
    // ticked box can go together. The two counts are those at the stop.
    void limits_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("ownThumbs");
        QTest::addColumn<int>("withoutThumb"); // a photo's number, 0 for none
        QTest::addColumn<QStringList>("extraThumbs");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<int>("thumbCount");
        // This name lists after all the "к" names, so the 40 photos and their thumbnails are in
        // place when it is turned away.
        QTest::newRow("40 photos, 41 thumbnails, the extra one last")
            << 40 << 40 << 0 << QStringList{"яя-m.jpg"} << QStringList{TooManyThumbnails} << true
            << 40 << 40;
        // The extra thumbnail lists first and shifts every photo's thumbnail
        // by one slot; pairing puts each back before the photos are judged.
        // The scan stopped before the 40th photo.
        QTest::newRow("40 photos, 41 thumbnails, the extra one first")
            << 40 << 40 << 0 << QStringList{"00-m.jpg"} << QStringList{TooManyThumbnails} << true
            << 39 << 40;
        // Photo 5 has no thumbnail of its own among the first 40.
        QTest::newRow("41 thumbnails, one photo without its own")
            << 40 << 40 << 5 << QStringList{"00-m.jpg", "01-m.jpg"}
            << QStringList{TooManyThumbnails, Mismatch(39, 40)} << false << 39 << 40;
        // Forty pairs are complete when photo 41 comes. It has no thumbnail listed before it, so
        // here the photo limit stops the scan.
        QTest::newRow("41 photos, 40 thumbnails")
            << 41 << 40 << 0 << QStringList{} << QStringList{TooManyImages} << true << 40 << 40;
        // Each thumbnail lists before its photo, so the 41st thumbnail comes first.
        QTest::newRow("50 photos, 50 thumbnails")
            << 50 << 50 << 0 << QStringList{} << QStringList{TooManyThumbnails} << true << 40 << 40;
    }
    void limits() {
        QFETCH(int, photos);
        QFETCH(int, ownThumbs);
        QFETCH(int, withoutThumb);
        QFETCH(QStringList, extraThumbs);
        QFETCH(QStringList, messages);
        QFETCH(bool, ticked);
        QFETCH(int, photoCount);
        QFETCH(int, thumbCount);
        QTemporaryDir dir;
        const QString folder = FolderOf(dir);
        const QStringList names =
            NumberedNames(QStringLiteral("к"), photos, QStringLiteral(".jpg"));
        WritePhotos(folder, names);
        QStringList thumbs =
            NumberedNames(QStringLiteral("к"), ownThumbs, QStringLiteral("-m.jpg"));
        // Photo numbers start at 1 and list positions at 0, so 5 removes entry 4. In that row the
        // first 40 thumbnails are 00, 01 and those of photos 1 to 4 and 6 to 39. Photo 5 is left
        // without one, which brings the mismatch message after the limit message.
        if (withoutThumb > 0)
            thumbs.removeAt(withoutThumb - 1);
        WritePhotos(folder, thumbs + extraThumbs);

        const Scanned scan = CollectAndTick(folder);

        QCOMPARE(scan.messages, messages);
        QCOMPARE(scan.ticked, ticked);
        QCOMPARE(Album.NoThumbnails, !ticked);
        QCOMPARE(int(Album.PhotoCount), photoCount);
        QCOMPARE(int(Album.ThumbCount), thumbCount);
        QCOMPARE(Slots(Album.ImagePaths, photoCount, folder), names.mid(0, photoCount));
        // Slot n has to hold the thumbnail of photo n. In listing order 00-m.jpg would take slot 1
        // and push the thumbnail of photo 1 into slot 2, so this comparison fails if pairing is
        // skipped.
        if (ticked) {
            QCOMPARE(Slots(Album.ThumbPaths, photoCount, folder),
                     NumberedNames(QStringLiteral("к"), photoCount, QStringLiteral("-m.jpg")));
        }
    }

    // The scan splits the names that the collection listed: files added or
    // removed since change nothing until "Настроить" collects again.
    void scanWorksFromTheCollectedNames_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("a photo and its thumbnail added")
            << QStringList{"b.jpg", "b-m.jpg"} << QStringList{};
        QTest::newRow("a thumbnail removed") << QStringList{} << QStringList{"a-m.jpg"};
    }
    void scanWorksFromTheCollectedNames() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QTemporaryDir dir;
        const QString folder = FolderOf(dir);
        WritePhotos(folder, {"a.jpg", "a-m.jpg", "c.jpg", "c-m.jpg"});
        {
            // The inner block ends this recorder before the files change and the next one starts,
            // so the messages checked below come from the scan alone.
            PlatformRecorder collecting;
            QVERIFY(ChooseFolderAndCollect(folder, QStringLiteral("Альбом")));
        }
        WritePhotos(folder, added);
        for (const QString& name : removed)
            QVERIFY(QFile::remove(folder + name));
        PlatformRecorder platform;

        QVERIFY(ThumbnailScan(Album, true));

        QVERIFY(platform.messages.isEmpty());
        QCOMPARE(Slots(Album.ImagePaths, Album.PhotoCount, folder),
                 (QStringList{"a.jpg", "c.jpg"}));
        // In the second row a-m.jpg is gone from the disk by now and is still expected in slot 1:
        // the scan must not drop a name because its file is missing.
        QCOMPARE(Slots(Album.ThumbPaths, Album.ThumbCount, folder),
                 (QStringList{"a-m.jpg", "c-m.jpg"}));
    }

    void untickingKeepsTheListAndDropsTheThumbnails() {
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a.jpg", "a-m.jpg", "b.jpg", "b-m.jpg"});
        QVERIFY(CollectAndTick(FolderOf(dir)).ticked);
        // A copy of the whole record, since the next call changes Album itself.
        const AlbumState ticked = Album;
        PlatformRecorder platform;

        QVERIFY(!ThumbnailScan(Album, false));

        // The flag alone carries the choice. The thumbnail paths stay in Album after unticking, so
        // their presence does not mean that thumbnails are in use.
        QVERIFY(Album.NoThumbnails);
        QVERIFY(platform.messages.isEmpty());
        QCOMPARE(Album.PhotoCount, ticked.PhotoCount);
        QCOMPARE(Album.ImagePaths, ticked.ImagePaths);
        QCOMPARE(Album.ThumbPaths, ticked.ThumbPaths);
    }

    void tickingAgainScansAfresh() {
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a.jpg", "a-m.jpg", "b.jpg", "b-m.jpg"});
        QVERIFY(CollectAndTick(FolderOf(dir)).ticked);
        const AlbumState once = Album;

        QVERIFY(!ThumbnailScan(Album, false));
        // Each scan has to start counting from nothing: one that added to the earlier result would
        // end with 4 photos here instead of 2.
        QVERIFY(ThumbnailScan(Album, true));

        QCOMPARE(Album.PhotoCount, once.PhotoCount);
        QCOMPARE(Album.ThumbCount, once.ThumbCount);
        QCOMPARE(Album.ImagePaths, once.ImagePaths);
        QCOMPARE(Album.ThumbPaths, once.ThumbPaths);
        // Unticking set this flag, so a successful second tick has to clear it again.
        QVERIFY(!Album.NoThumbnails);
    }
};

// Runs the tests under QCoreApplication, without a GUI. The .moc include below is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestThumbnailPairing)
#include "test_thumbnail_pairing.moc"
