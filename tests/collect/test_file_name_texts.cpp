/*
 * Checks how photo titles and comments are taken from file names, first by splitting single names,
 * then by walking through real temporary folders. A walk writes small JPEGs, collects them into
 * the shared Album record, in some cases scans thumbnails or changes the folder afterwards, then
 * takes the texts and reads the slots back. Collecting has to come first, because the texts are
 * filled in for the photos already in the record. Where messages to the user matter, a recorder
 * catches them for comparison.
 */
#include "collect/file_name_texts.h"
#include "collect/thumbnail_pairing.h"
#include "collect_fixture.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared with the recorded message as a whole, so a change of wording in the program has to be
// repeated here.
const QString Limit = QStringLiteral("Программа может обработать только 40 изображений");

// The settings screen's load: texts from file names, no thumbnails.
void TakeTextsAsThePreparationScreenLoads() {
    // Without this flag the call below leaves the record's texts alone, as
    // changesNothingWhenTextsAreTyped shows.
    Album.UseFileNames = true;
    Album.NoThumbnails = true;
    TakeTextsFromFileNames(Album);
}

} // namespace

class TestFileNameTexts : public QObject {
    Q_OBJECT
private slots:
    void splitsTheNameAtTheFirstHash_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        QTest::newRow("title and comment")
            << QStringLiteral("Море#Закат у пирса.jpg") << QStringLiteral("Море")
            << QStringLiteral("Закат у пирса");
        // The hash is the sixth character counted from 1: five characters before it form the
        // title, the seven between it and ".jpg" the comment.
        QTest::newRow("17 characters, hash at 6")
            << QStringLiteral("abcde#fghijkl.jpg") << QStringLiteral("abcde")
            << QStringLiteral("fghijkl");
        // A hash in first place gives an empty title; the ordinal word does not step in, since it
        // serves only names without a hash.
        QTest::newRow("hash first") << QStringLiteral("#только комментарий.jpg") << QString()
                                    << QStringLiteral("только комментарий");
        QTest::newRow("hash before the extension")
            << QStringLiteral("Название#.jpg") << QStringLiteral("Название") << QString();
        // Only the first hash divides the name. Later ones belong to the comment, even the one
        // right before the extension.
        QTest::newRow("several hashes") << QStringLiteral("Лес#тропа#2#.jpg")
                                        << QStringLiteral("Лес") << QStringLiteral("тропа#2#");
        // With no hash the whole name without its extension becomes the comment, and the title is
        // the ordinal word passed in.
        QTest::newRow("no hash: ordinal title")
            << QStringLiteral("Без решётки.jpg") << QStringLiteral("Первая")
            << QStringLiteral("Без решётки");
        QTest::newRow("upper-case extension") << QStringLiteral("Дом#Крыльцо.JPG")
                                              << QStringLiteral("Дом") << QStringLiteral("Крыльцо");
        QTest::newRow("jpeg") << QStringLiteral("Море#Закат.jpeg") << QStringLiteral("Море")
                              << QStringLiteral("Закат");
        QTest::newRow("upper-case JPEG, no hash")
            << QStringLiteral("ТЕЛЕФОН.JPEG") << QStringLiteral("Первая")
            << QStringLiteral("ТЕЛЕФОН");
        QTest::newRow("hash before the jpeg extension")
            << QStringLiteral("Название#.Jpeg") << QStringLiteral("Название") << QString();
        // Only the final ".Jpg" is cut off; cutting at the first point would leave "v1" as the
        // title and lose the comment.
        QTest::newRow("only the extension after the point counts")
            << QStringLiteral("v1.2#b.c.Jpg") << QStringLiteral("v1.2") << QStringLiteral("b.c");
    }
    void splitsTheNameAtTheFirstHash() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, comment);

        // The ordinal word is passed for every row, so rows with a hash also prove that it is
        // ignored there.
        const FileNameTexts texts = TextsFromFileName(name, QStringLiteral("Первая"));

        QCOMPARE(texts.title, title);
        QCOMPARE(texts.comment, comment);
    }

    void ordinalTitleFollowsThePhotosPlace() {
        QTemporaryDir dir;
        // The one name without a hash lists last, so its place among all photos (3) differs from
        // its place among the hashless ones (1).
        WritePhotos(FolderOf(dir), {"Август#жара.jpg", "Бабье#лето.jpg", "Осень-01.jpg"});
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));

        TakeTextsAsThePreparationScreenLoads();

        QCOMPARE(Album.PhotoCount, qint16(3));
        // The word comes from slot 3, the photo's own number, not from a count of the photos that
        // needed a word.
        QCOMPARE(Album.PhotoTitles[3], QStringLiteral("Третья"));
        QCOMPARE(Album.PhotoComments[3], QStringLiteral("Осень-01"));
        QCOMPARE(Album.PhotoTitles[2], QStringLiteral("Бабье"));
    }

    void changesNothingWhenTextsAreTyped_data() {
        QTest::addColumn<bool>("noThumbnails");
        QTest::newRow("without thumbnails") << true;
        QTest::newRow("with thumbnails") << false;
    }
    void changesNothingWhenTextsAreTyped() {
        QFETCH(bool, noThumbnails);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"a#b.jpg", "c.jpg"});
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        // Written after collecting: if the call listed the folder again, the count would become 3
        // instead of staying 2.
        WritePhotos(FolderOf(dir), {"d.jpg"});
        Album.UseFileNames = false;
        Album.NoThumbnails = noThumbnails;

        TakeTextsFromFileNames(Album);

        QCOMPARE(Album.PhotoCount, qint16(2));
        // Taking the texts would have put "a" here and "b" in the comment.
        QCOMPARE(Album.PhotoTitles[1], QString());
        QCOMPARE(Album.PhotoComments[1], QString());
    }

    // With thumbnails the texts come from each photo's own name, never from
    // its thumbnail's, and the thumbnails take no place.
    void textsOfPhotosWithThumbnails() {
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"Лес#утро.jpg", "Лес#утро-m.jpg", "Поле.jpg", "Поле-m.jpg"});
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        // The scan pairs each photo with its "-m" file and has to succeed before the texts are
        // taken, so that ThumbPaths is filled.
        QVERIFY(ThumbnailScan(Album, true));
        Album.UseFileNames = true;

        TakeTextsFromFileNames(Album);

        QCOMPARE(Album.PhotoCount, qint16(2));
        QCOMPARE(Album.PhotoTitles[1], QStringLiteral("Лес"));
        // Read from the thumbnail's name, this would be "утро-m".
        QCOMPARE(Album.PhotoComments[1], QStringLiteral("утро"));
        QCOMPARE(Album.PhotoTitles[2], QStringLiteral("Вторая"));
        QCOMPARE(Album.PhotoComments[2], QStringLiteral("Поле"));
        // Photo 1 was named by its file, photo 2 by the ordinal word; only the latter is marked as
        // a title that follows the photo's place.
        QVERIFY(!Album.OrdinalTitles[1]);
        QVERIFY(Album.OrdinalTitles[2]);
        // Taking the texts must leave the pairing made by the scan as it was.
        QVERIFY(Album.ThumbPaths[2].endsWith(QStringLiteral("Поле-m.jpg")));
    }

    // The limit counts photos, not files: forty photos with thumbnails make 80 files and still no
    // message, while a forty-first photo brings it with or without them.
    void limitMessageWhenTheFolderHoldsMore_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("thumbnails");
        QTest::newRow("forty") << 40 << false;
        QTest::newRow("forty-one") << 41 << false;
        QTest::newRow("forty with their thumbnails") << 40 << true;
        QTest::newRow("forty-one with their thumbnails") << 41 << true;
    }
    void limitMessageWhenTheFolderHoldsMore() {
        QFETCH(int, files);
        QFETCH(bool, thumbnails);
        QTemporaryDir dir;
        const QStringList names =
            NumberedNames(QStringLiteral("Кадр "), files, QStringLiteral("#вид.jpg"));
        WritePhotos(FolderOf(dir), names);
        if (thumbnails)
            WritePhotos(FolderOf(dir), NumberedNames(QStringLiteral("Кадр "), files,
                                                     QStringLiteral("#вид-m.jpg")));
        {
            // A recorder of its own for the collecting step, gone at the end of the block, so that
            // the check below sees only the messages of taking the texts.
            PlatformRecorder collecting;
            QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        }
        PlatformRecorder platform;

        TakeTextsAsThePreparationScreenLoads();

        QCOMPARE(platform.messageTexts(), files > MaxPhotos ? QStringList{Limit} : QStringList{});
        // Holds for 41 photos too: the last one is left out and the first forty keep their places.
        QCOMPARE(Album.PhotoCount, qint16(MaxPhotos));
        QCOMPARE(Album.PhotoTitles[1], QStringLiteral("Кадр 01"));
        QCOMPARE(Album.PhotoTitles[40], QStringLiteral("Кадр 40"));
        QCOMPARE(Album.PhotoComments[40], QStringLiteral("вид"));
    }

    // The texts come from each photo's own file even when the folder no longer
    // lists what was collected; the count stays that of the collected photos.
    void textsStayWithTheirPhotosWhenTheFolderChanged_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        // "А" sorts before "Б", so matching texts to photos by position in a new listing would
        // give photo 1 the title "А" and shift the others by one.
        QTest::newRow("a photo added that lists first")
            << QStringList{"А#новая.jpg"} << QStringList{};
        // The texts of photo 1 must still come out although its file is gone: the collected name
        // is enough, and the file is not needed.
        QTest::newRow("a photo removed") << QStringList{} << QStringList{"Б#первая.jpg"};
        // The folder again holds three photos, so comparing the number of files alone would not
        // reveal the change.
        QTest::newRow("one added, one removed")
            << QStringList{"А#новая.jpg"} << QStringList{"Г#третья.jpg"};
    }
    void textsStayWithTheirPhotosWhenTheFolderChanged() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), {"Б#первая.jpg", "В#вторая.jpg", "Г#третья.jpg"});
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        WritePhotos(FolderOf(dir), added);
        for (const QString& name : removed)
            QVERIFY(QFile::remove(FolderOf(dir) + name));

        TakeTextsAsThePreparationScreenLoads();

        QCOMPARE(Album.PhotoCount, qint16(3));
        const QStringList titles{"Б", "В", "Г"};
        const QStringList comments{"первая", "вторая", "третья"};
        for (int k = 1; k <= 3; ++k) {
            // The path is checked along with the texts, to show that each slot still describes the
            // photo it was collected with.
            QCOMPARE(Album.ImagePaths[k], FolderOf(dir) + titles[k - 1] + QLatin1Char('#') +
                                              comments[k - 1] + QStringLiteral(".jpg"));
            QCOMPARE(Album.PhotoTitles[k], titles[k - 1]);
            QCOMPARE(Album.PhotoComments[k], comments[k - 1]);
        }
    }

    void textsOfTheMainImagesAfterAFailedThumbnailScan() {
        QTemporaryDir dir;
        // One thumbnail for two photos: the scan cannot pair them all and returns false.
        WritePhotos(FolderOf(dir), {"лес.jpg", "лес-m.jpg", "поле#рожь.jpg"});
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        PlatformRecorder platform;
        QVERIFY(!ThumbnailScan(Album, true));

        TakeTextsAsThePreparationScreenLoads();

        QCOMPARE(Album.PhotoCount, qint16(2));
        QCOMPARE(Album.PhotoTitles[1], QStringLiteral("Первая"));
        QCOMPARE(Album.PhotoComments[1], QStringLiteral("лес"));
        // The thumbnail "лес-m.jpg" takes no slot even after the failed scan, so this photo is
        // number 2.
        QCOMPARE(Album.PhotoTitles[2], QStringLiteral("поле"));
        QCOMPARE(Album.PhotoComments[2], QStringLiteral("рожь"));
        QCOMPARE(platform.messages.size(), 1); // the scan's mismatch, no limit message
    }

    void noLimitMessageWhenNoPhotoWasLeftOut() {
        // 30 photos and 15 thumbnails list 45 files, but every photo is in the list.
        QTemporaryDir dir;
        WritePhotos(FolderOf(dir), NumberedNames(QStringLiteral("p"), 30, QStringLiteral(".jpg")));
        WritePhotos(FolderOf(dir),
                    NumberedNames(QStringLiteral("p"), 15, QStringLiteral("-m.jpg")));
        PlatformRecorder platform;
        QVERIFY(ChooseFolderAndCollect(FolderOf(dir), QStringLiteral("Альбом")));
        QVERIFY(!ThumbnailScan(Album, true));
        // Drops what collecting and the failed scan reported, so the final check judges only the
        // step that takes the texts.
        platform.messages.clear();

        TakeTextsAsThePreparationScreenLoads();

        QCOMPARE(Album.PhotoCount, qint16(30));
        // The last photo has its text, so none of the thirty was crowded out by the thumbnails
        // listed among them.
        QCOMPARE(Album.PhotoComments[30], QStringLiteral("p30"));
        QVERIFY(platform.messages.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFileNameTexts)
#include "test_file_name_texts.moc"
