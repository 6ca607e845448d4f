/*
 * Checks reordering and editing of photos in the shared Album, where a photo is spread over four
 * parallel arrays that have to move together. Two helpers fill Album from real files: one gives
 * photos paired thumbnails and typed texts, the other takes titles from file names. The tests then
 * call the move and edit functions and compare the arrays with a copy made beforehand. Places
 * count from 1, and 0 means that nothing is selected. A move returns the place to select next,
 * which a caller can pass straight to another move.
 */
#include "collect/file_name_texts.h"
#include "collect/photo_order.h"
#include "collect/thumbnail_pairing.h"
#include "collect_fixture.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A photo's four entries, as one value to compare.
QStringList PhotoAt(int k) {
    return {Album.ImagePaths[k], Album.ThumbPaths[k], Album.PhotoTitles[k], Album.PhotoComments[k]};
}

// Place k of the album lands at index k - 1 of the list, which is why the tests read before[k -
// 1]. Only places up to PhotoCount are copied; slot 0 is left out.
QList<QStringList> Photos() {
    QList<QStringList> photos;
    for (int k = 1; k <= Album.PhotoCount; ++k)
        photos.append(PhotoAt(k));
    return photos;
}

// Six files but three photos, since each -m file is the thumbnail of the photo before it. The last
// pair mixes .JPG with .jpg, so pairing has to work across letter case.
const QStringList ThreePhotos{"Аист.jpg",  "Аист-m.jpg", "Бор.jpg",
                              "Бор-m.jpg", "Волна.JPG",  "Волна-m.jpg"};

// Photos with paired thumbnails and typed texts, as the preparation screen
// holds them.
void PreparePhotos(const QTemporaryDir& dir, const QStringList& files) {
    const QString folder = dir.path() + QLatin1Char('/');
    WritePhotos(folder, files);
    // A recorder of the helper's own takes any messages from the setup; it is gone before a test
    // makes its own, which therefore sees only what the move itself reports.
    PlatformRecorder platform;
    QVERIFY(ChooseFolderAndCollect(folder, QStringLiteral("Альбом")));
    // Has to follow the collection, because it works on the photos that are in Album by then.
    QVERIFY(ThumbnailScan(Album, true));
    for (int k = 1; k <= Album.PhotoCount; ++k) {
        // Numbered texts make the entries of each photo distinct, so a move that left a title or
        // comment behind would show up in the comparison.
        SetPhotoTitle(Album, k, QStringLiteral("Название %1").arg(k));
        SetPhotoComment(Album, k, QStringLiteral("Комментарий %1").arg(k));
    }
}

QStringList Titles() {
    QStringList titles;
    for (int k = 1; k <= Album.PhotoCount; ++k)
        titles.append(Album.PhotoTitles[k]);
    return titles;
}

// Four photos whose titles come from their file names: the second and the
// fourth name carry one, the others get the ordinal word of their place.
void PrepareNamedPhotos(const QTemporaryDir& dir) {
    const QString folder = dir.path() + QLatin1Char('/');
    WritePhotos(folder, {"Аист.jpg", "Бор#лес.jpg", "Волна.jpg", "Гора#снег.jpg"});
    PlatformRecorder platform;
    QVERIFY(ChooseFolderAndCollect(folder, QStringLiteral("Альбом")));
    // Both switches are set before the texts are taken. For a name with '#', the part before it
    // becomes the title: Бор#лес.jpg gives Бор.
    Album.UseFileNames = true;
    Album.NoThumbnails = true;
    TakeTextsFromFileNames(Album);
    // Pins the starting point that the expected titles of the tests rely on: ordinal words at
    // places 1 and 3, names at 2 and 4.
    QCOMPARE(Titles(), (QStringList{"Первая", "Бор", "Третья", "Гора"}));
}

} // namespace

class TestPhotoOrder : public QObject {
    Q_OBJECT
private slots:
    void movesExchangeTheFourEntries_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("selected");
        // Gives, for each new place, the old place of the photo that now stands there: {1, 3, 2}
        // means that the second and third photos changed places.
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("up from 2") << true << 2 << 1 << QList<int>{2, 1, 3};
        QTest::newRow("up from 3") << true << 3 << 2 << QList<int>{1, 3, 2};
        QTest::newRow("down from 1") << false << 1 << 2 << QList<int>{2, 1, 3};
        QTest::newRow("down from 2") << false << 2 << 3 << QList<int>{1, 3, 2};
        // At either end the move does nothing and returns the place it was given, so the selection
        // stays on the photo. Place 0 likewise comes back as 0.
        QTest::newRow("up on the first place") << true << 1 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("down on the last place") << false << 3 << 3 << QList<int>{1, 2, 3};
        QTest::newRow("up, nothing selected") << true << 0 << 0 << QList<int>{1, 2, 3};
        QTest::newRow("down, nothing selected") << false << 0 << 0 << QList<int>{1, 2, 3};
    }
    void movesExchangeTheFourEntries() {
        QFETCH(bool, up);
        QFETCH(int, place);
        QFETCH(int, selected);
        QFETCH(QList<int>, order);
        QTemporaryDir dir;
        PreparePhotos(dir, ThreePhotos);
        const QList<QStringList> before = Photos();
        PlatformRecorder platform;

        QCOMPARE(up ? MovePhotoUp(Album, place) : MovePhotoDown(Album, place), selected);

        QList<QStringList> expected;
        for (int k : order)
            expected.append(before[k - 1]);
        QCOMPARE(Photos(), expected);
        // A move that cannot be made is silent as well: the edge rows run through this check too.
        QVERIFY(platform.messages.isEmpty());
    }

    // With one photo the first place is also the last, so both directions hit their limit at once.
    void aSinglePhotoStaysPut() {
        QTemporaryDir dir;
        PreparePhotos(dir, {"Один.jpg", "Один-m.jpg"});
        const QList<QStringList> before = Photos();
        QCOMPARE(MovePhotoUp(Album, 1), 1);
        QCOMPARE(MovePhotoDown(Album, 1), 1);
        QCOMPARE(Photos(), before);
    }

    void upThenDownRestoresOrderAndSelection() {
        QTemporaryDir dir;
        PreparePhotos(dir, ThreePhotos);
        const QList<QStringList> before = Photos();
        // The inner call moves the third photo to place 2 and returns 2; moving down from there
        // returns 3. Passing the result on shows that the returned place really is where the photo
        // went.
        QCOMPARE(MovePhotoDown(Album, MovePhotoUp(Album, 3)), 3);
        QCOMPARE(Photos(), before);
    }

    void editsChangeOnlyTheSelectedPhotoAndTravelWithIt() {
        QTemporaryDir dir;
        PreparePhotos(dir, ThreePhotos);
        const QStringList first = PhotoAt(1);
        const QStringList third = PhotoAt(3);
        // Leading and trailing spaces and the line break are there to be kept: the texts must be
        // stored exactly as typed, without trimming.
        const QString comment = QStringLiteral(" Вечер у реки,\r\nвторая строка ");

        SetPhotoTitle(Album, 2, QStringLiteral("  Закат "));
        SetPhotoComment(Album, 2, comment);

        QCOMPARE(Album.PhotoTitles[2], QStringLiteral("  Закат "));
        QCOMPARE(Album.PhotoComments[2], comment);
        QCOMPARE(PhotoAt(1), first);
        QCOMPARE(PhotoAt(3), third);

        // Copied after the edits, so the move is compared with the new texts and not with those
        // from the setup.
        const QStringList edited = PhotoAt(2);
        QCOMPARE(MovePhotoUp(Album, 2), 1);
        QCOMPARE(PhotoAt(1), edited);
        QCOMPARE(PhotoAt(2), first);
    }

    void ordinalTitlesNameTheNewPlace_data() {
        QTest::addColumn<QString>("move"); // up, down, or to a place
        QTest::addColumn<int>("place");
        // Used only by the rows that move to a place; 0 fills the column for up and down.
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("comments");
        QTest::newRow("up") << "up" << 2 << 0 << QStringList{"Бор", "Вторая", "Третья", "Гора"}
                            << QStringList{"Бор#лес", "Аист", "Волна", "Гора#снег"};
        QTest::newRow("down") << "down" << 3 << 0
                              << QStringList{"Первая", "Бор", "Гора", "Четвертая"}
                              << QStringList{"Аист", "Бор#лес", "Гора#снег", "Волна"};
        // A move to a place shifts the photos in between by one instead of exchanging two. Волна
        // goes from 3 to 1, Аист and Бор each slip down one place, and the two ordinal titles are
        // renewed as Первая and Вторая while Бор keeps its name.
        QTest::newRow("ordinal onto ordinal")
            << "to" << 3 << 1 << QStringList{"Первая", "Вторая", "Бор", "Гора"}
            << QStringList{"Волна", "Аист", "Бор#лес", "Гора#снег"};
        QTest::newRow("last to first")
            << "to" << 4 << 1 << QStringList{"Гора", "Вторая", "Бор", "Четвертая"}
            << QStringList{"Гора#снег", "Аист", "Бор#лес", "Волна"};
        QTest::newRow("first to last")
            << "to" << 1 << 4 << QStringList{"Бор", "Вторая", "Гора", "Четвертая"}
            << QStringList{"Бор#лес", "Волна", "Гора#снег", "Аист"};
    }
    // The comments show which photo stands where: a file name without '#' is all comment.
    void ordinalTitlesNameTheNewPlace() {
        QFETCH(QString, move);
        QFETCH(int, place);
        QFETCH(int, to);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, comments);
        QTemporaryDir dir;
        PrepareNamedPhotos(dir);
        // The comment becomes the file name without folder and without the four characters of
        // .jpg. Titles may be rewritten by a move, so they cannot identify a photo; these comments
        // can.
        for (int k = 1; k <= 4; ++k)
            Album.PhotoComments[k] = Album.ImagePaths[k].section(QLatin1Char('/'), -1).chopped(4);

        if (move == "up")
            MovePhotoUp(Album, place);
        else if (move == "down")
            MovePhotoDown(Album, place);
        else
            MovePhotoTo(Album, place, to);

        QCOMPARE(Titles(), titles);
        QStringList commentsNow;
        for (int k = 1; k <= 4; ++k)
            commentsNow.append(Album.PhotoComments[k]);
        QCOMPARE(commentsNow, comments);
    }

    // The screen stores a shown title back, which is no edit; a typed word is
    // the user's even when it is an ordinal word.
    void aTypedTitleMovesWithItsPhoto() {
        QTemporaryDir dir;
        PrepareNamedPhotos(dir);
        // The same word that is already shown, so the title still counts as ordinal. Were it taken
        // as an edit, this photo would keep Первая after moving to place 2.
        SetPhotoTitle(Album, 1, QStringLiteral("Первая"));
        // Two real changes in a row: the title ends as the word it began with, but from now on it
        // is typed text and must not be renumbered.
        SetPhotoTitle(Album, 3, QStringLiteral("Третья!"));
        SetPhotoTitle(Album, 3, QStringLiteral("Третья"));

        MovePhotoTo(Album, 3, 1);
        QCOMPARE(Titles(), (QStringList{"Третья", "Вторая", "Бор", "Гора"}));
        // Аист, now at place 2, goes to the end and takes the ordinal of place 4. The typed Третья
        // stays at place 1 unchanged.
        MovePhotoTo(Album, 2, 4);
        QCOMPARE(Titles(), (QStringList{"Третья", "Бор", "Гора", "Четвертая"}));
    }

    void editsWithoutASelectionChangeNothing() {
        QTemporaryDir dir;
        PreparePhotos(dir, ThreePhotos);
        const QList<QStringList> before = Photos();
        SetPhotoTitle(Album, 0, QStringLiteral("Никуда"));
        SetPhotoComment(Album, 0, QStringLiteral("Никуда"));
        QCOMPARE(Photos(), before);
        // Slot 0 exists in the arrays but is not part of Photos(), so it needs its own check that
        // the text was not stored there.
        QCOMPARE(Album.PhotoTitles[0], QString());
        QCOMPARE(Album.PhotoComments[0], QString());
    }
};

QTEST_GUILESS_MAIN(TestPhotoOrder)
#include "test_photo_order.moc"
