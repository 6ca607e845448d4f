// The preparation screen: the places list, the selected photo with its
// thumbnail and texts, the edits and moves, and the step to the generation
// screen.
#include "screen_fixture.h"

#include "album_states.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/photo_place_list.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "user_typing.h"

#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Works the preparation screen through its own widgets and checks both what they show and what the
// global Album record holds afterwards. Most tests call open(), which fills the album, goes
// through the flow to the screen and keeps it in the screen pointer; the lookup helpers work on
// that pointer, so it has to be set before they are used. List rows count from 0 and the album's
// arrays from 1, so row r is photo r + 1. The moves are table tests: a _data function lists the
// cases and its partner plays each one on a newly prepared album.
class TestPreparationScreen : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // Ends with a slash, so a test gets a photo's path by adding the file name to it.
    QString folder;
    std::unique_ptr<PlatformRecorder> recorder;
    // Not owned here: cleanup() closes the screens but leaves this pointer as it was, so each test
    // that uses the helpers sets it anew.
    FormP* screen = nullptr;

    QListWidget* list() { return Find<QListWidget>(screen, "List1"); }
    QLineEdit* titleBox() { return Find<QLineEdit>(screen, "Text1"); }
    QPlainTextEdit* commentBox() { return Find<QPlainTextEdit>(screen, "Text2"); }
    // A label with a null pixmap counts as an empty picture box.
    bool shows(const char* box) { return !Find<QLabel>(screen, box)->pixmap().isNull(); }
    void click(const char* button) {
        QTest::mouseClick(Find<QPushButton>(screen, button), Qt::LeftButton);
    }

    // Three photos with typed texts; with thumbnails when asked.
    void open(bool thumbnails) {
        // The last two arguments ask for thumbnails and for typed titles and comments.
        PreparedAlbum(folder, 3, thumbnails, true);
        GoOnToPreparation();
        screen = PreparationScreenIfOpen();
        QVERIFY(screen);
    }

private slots:
    // Qt Test calls this before each test and before each row of a table test, so no case sees the
    // album another one left.
    void init() {
        QVERIFY(root.isValid());
        folder = root.path() + "/";
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
    }

    void cleanup() {
        // The screens close while the recorder still exists; it is released only after them.
        CloseAllScreens();
        recorder.reset();
    }

    // The screen alone, without the flow: "Сгенерировать" keeps the colour
    // and asks for the generation screen, which it does not open itself.
    void generateAsksForTheGenerationScreen() {
        PreparedAlbum(folder, 3, false, true);
        Album.BackRed = 10;
        Album.BackGreen = 20;
        Album.BackBlue = 30;
        // Built straight on the album, so the screen pointer and its helpers play no part in this
        // test.
        FormP alone(Album);
        QSignalSpy asked(&alone, &FormP::generationRequested);

        Click(&alone, "Command3");

        QCOMPARE(asked.count(), 1);
        QCOMPARE(QList<int>({Album.BackRed, Album.BackGreen, Album.BackBlue}),
                 QList<int>({10, 20, 30}));
        // The test never shows the screen it built, so any window found here would have been
        // opened by the click.
        QVERIFY(OpenWindows().isEmpty());
    }

    // A row reads its place and its photo's title beside the photo's small
    // picture, which comes in once decoded.
    void theListHoldsOnePlacePerPhoto() {
        open(false);
        QCOMPARE(list()->count(), 3);
        QCOMPARE(list()->item(0)->text(), QString("Первая\nНазвание 1"));
        QCOMPARE(list()->item(2)->text(), QString("Третья\nНазвание 3"));
        // A row's icon counts as shown only when its centre pixel is fully opaque; a null or
        // see-through icon does not pass.
        const auto pictureShows = [this](int row) {
            const QImage shown = list()->item(row)->icon().pixmap(list()->iconSize()).toImage();
            return !shown.isNull() && shown.pixelColor(shown.rect().center()).alpha() == 255;
        };
        // The pictures arrive after the screen opens, so each check is repeated while events are
        // processed, until it holds or times out.
        for (int row = 0; row < 3; ++row)
            QTRY_VERIFY(pictureShows(row));
        // A title typed shows in its row at once.
        TypeText(titleBox(), "!");
        QCOMPARE(list()->item(0)->text(), QString("Первая\nНазвание 1!"));
    }

    // No row is chosen by the test: the first photo has to be selected by opening the screen.
    void theFirstPhotoShows() {
        open(false);
        QVERIFY(shows("Image1"));
        QCOMPARE(titleBox()->text(), QString("Название 1"));
        // The box separates lines with a bare line feed, while the album keeps a carriage return
        // and line feed.
        QCOMPARE(commentBox()->toPlainText(), QString("Строка 1\nещё строка"));
        // Showing the texts stores them back unchanged.
        QCOMPARE(Album.PhotoComments[1], QString("Строка 1\r\nещё строка"));
        // The album was prepared without thumbnails, so the thumbnail's box stays empty.
        QVERIFY(!shows("Image2"));
    }

    void withThumbnailsTheThumbnailShowsAndFollowsItsPhoto() {
        open(true);
        QVERIFY(shows("Image2"));
        // Kept from before the move, to show that the same picture is still on the screen after
        // it.
        const QImage thumbnail = Find<QLabel>(screen, "Image2")->pixmap().toImage();
        click("Command6");
        QCOMPARE(list()->currentRow(), 1);
        // Photo 1 now stands in place 2 and has taken its thumbnail file with it.
        QCOMPARE(Album.ThumbPaths[2], folder + "p1-m.jpg");
        QCOMPARE(Find<QLabel>(screen, "Image2")->pixmap().toImage(), thumbnail);
    }

    void typedTextsGoToTheSelectedPhoto() {
        open(false);
        list()->setCurrentRow(1);
        titleBox()->clear();
        QTest::keyClicks(titleBox(), "Bridge");
        commentBox()->clear();
        QTest::keyClicks(commentBox(), "By the river");
        QTest::keyClick(commentBox(), Qt::Key_Return);
        QTest::keyClicks(commentBox(), "at night");
        QCOMPARE(Album.PhotoTitles[2], QString("Bridge"));
        QCOMPARE(Album.PhotoComments[2], QString("By the river\r\nat night"));
        // The neighbour's title must not change while photo 2 is edited.
        QCOMPARE(Album.PhotoTitles[1], QString("Название 1"));

        // Leaving the row and coming back fills the boxes from the album again, so the texts seen
        // next are the stored ones.
        list()->setCurrentRow(0);
        list()->setCurrentRow(1);
        QCOMPARE(titleBox()->text(), QString("Bridge"));
        QCOMPARE(commentBox()->toPlainText(), QString("By the river\nat night"));
    }

    void moves_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QStringList>("titlesAfter");
        // The digits name the photos by their original numbers: moving row 0 down swaps photos 1
        // and 2, giving 2, 1, 3 with the selection on row 1.
        QTest::newRow("down from the first") << 0 << "Command6" << 1 << QStringList{"2", "1", "3"};
        QTest::newRow("up from the last") << 2 << "Command5" << 1 << QStringList{"1", "3", "2"};
        // At either end there is nowhere further to go, so the order and the selection stay as
        // they were.
        QTest::newRow("up from the first") << 0 << "Command5" << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("down from the last") << 2 << "Command6" << 2 << QStringList{"1", "2", "3"};
    }

    void moves() {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(int, rowAfter);
        QFETCH(QStringList, titlesAfter);
        open(false);
        list()->setCurrentRow(row);
        click(qPrintable(button));
        QCOMPARE(list()->currentRow(), rowAfter);
        for (int k = 1; k <= 3; ++k) {
            // One digit stands for both title and file: in the first case k = 1 expects "Название
            // 2" and p2.jpg.
            QCOMPARE(Album.PhotoTitles[k], "Название " + titlesAfter[k - 1]);
            QCOMPARE(Album.ImagePaths[k], folder + "p" + titlesAfter[k - 1] + ".jpg");
        }
        // The moved photo is still the one shown, with its texts.
        QCOMPARE(titleBox()->text(), Album.PhotoTitles[rowAfter + 1]);
        // The ordinal belongs to the place, not to the photo, so the top row reads "Первая"
        // whichever photo is there.
        QCOMPARE(list()->item(0)->text(), "Первая\n" + Album.PhotoTitles[1]);
    }

    void movesToTheTopOrTheBottom_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QStringList>("photosAfter");
        // The photos passed over keep their order and shift by one place: 1, 2, 3, 4 becomes 4, 1,
        // 2, 3.
        const QStringList lastOnTop{"4", "1", "2", "3"};
        const QStringList firstAtBottom{"2", "3", "4", "1"};
        QTest::newRow("the last dragged onto the first") << 3 << "drop on 0" << 0 << lastOnTop;
        QTest::newRow("the first dragged below the last")
            << 0 << "drop below" << 3 << firstAtBottom;
        // A photo dropped on a lower row takes that row: photo 2 goes from row 1 to row 2 and
        // photo 3 moves up.
        QTest::newRow("the second dragged onto the third")
            << 1 << "drop on 2" << 2 << QStringList{"1", "3", "2", "4"};
        QTest::newRow("Ctrl+Up") << 3 << "Ctrl+Up" << 0 << lastOnTop;
        QTest::newRow("Ctrl+Home") << 3 << "Ctrl+Home" << 0 << lastOnTop;
        QTest::newRow("Ctrl+Down") << 0 << "Ctrl+Down" << 3 << firstAtBottom;
        QTest::newRow("Ctrl+End") << 0 << "Ctrl+End" << 3 << firstAtBottom;
        QTest::newRow("Ctrl with Вверх") << 3 << "Ctrl+Command5" << 0 << lastOnTop;
        QTest::newRow("Ctrl with Вниз") << 0 << "Ctrl+Command6" << 3 << firstAtBottom;
        // Without Ctrl the key changes only the selection, from row 3 to row 2, and the order
        // stays.
        QTest::newRow("Up alone walks the list")
            << 3 << "Up" << 2 << QStringList{"1", "2", "3", "4"};
    }

    // The photo moves with its title, comment and thumbnail and stays the one
    // shown; the rows still read from "Первая" down.
    void movesToTheTopOrTheBottom() {
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(int, rowAfter);
        QFETCH(QStringList, photosAfter);
        PreparedAlbum(folder, 4, true, true);
        GoOnToPreparation();
        screen = PreparationScreenIfOpen();
        list()->setCurrentRow(row);
        list()->setFocus();
        if (how.startsWith("drop")) {
            // The drag itself is the toolkit's; the offscreen platform delivers
            // no drop, so the list is told where the row came down.
            const QRect last = list()->visualItemRect(list()->item(3));
            // "drop below" aims 4 pixels under the last row, outside every row; "drop on 2" takes
            // its last digit as the target row and aims at its middle.
            const QPoint spot =
                how == "drop below"
                    ? QPoint(last.center().x(), last.bottom() + 4)
                    : list()->visualItemRect(list()->item(how.back().digitValue())).center();
            Find<PhotoPlaceList>(screen, "List1")->dropSelectedAt(spot);
        } else if (how.startsWith("Ctrl+Command")) {
            // Cutting the five characters of "Ctrl+" leaves the button's name. This branch has to
            // come before the plain key one, which would read the name as a key.
            QTest::mouseClick(Find<QPushButton>(screen, qPrintable(how.mid(5))), Qt::LeftButton,
                              Qt::ControlModifier);
        } else {
            const QKeySequence keys(how);
            QTest::keyClick(list(), keys[0].key(), keys[0].keyboardModifiers());
        }
        QCOMPARE(list()->currentRow(), rowAfter);
        for (int k = 1; k <= 4; ++k) {
            const QString& n = photosAfter[k - 1];
            QCOMPARE(Album.ImagePaths[k], folder + "p" + n + ".jpg");
            QCOMPARE(Album.ThumbPaths[k], folder + "p" + n + "-m.jpg");
            QCOMPARE(Album.PhotoTitles[k], "Название " + n);
            QCOMPARE(Album.PhotoComments[k], "Строка " + n + "\r\nещё строка");
        }
        // The expected rows join each place's ordinal with the title now in that place.
        QStringList rows;
        for (int k = 1; k <= 4; ++k)
            rows << Album.OrdinalNames[k] + "\n" + Album.PhotoTitles[k];
        QCOMPARE(Items(list()), rows);
        QCOMPARE(titleBox()->text(), Album.PhotoTitles[rowAfter + 1]);
    }

    void anUnreadablePhotoLeavesTheBoxEmpty() {
        open(false);
        // The file is spoilt after the album was prepared and the screen opened, so the failure
        // comes when the row is selected.
        WriteBytes(Album.ImagePaths[2], "broken");
        list()->setCurrentRow(1);
        QVERIFY(!shows("Image1"));
        QCOMPARE(titleBox()->text(), QString("Название 2"));
        QVERIFY(PreparationScreenIfOpen());
        // A readable photo chosen next fills the box again, so the failure does not outlast its
        // own photo.
        list()->setCurrentRow(2);
        QVERIFY(shows("Image1"));
    }

    // The generation screen shows the album as the record holds it, whether
    // it loads anew or was still open: the colour chosen stays, and a title
    // changed here shows there.
    void generateShowsTheAlbumAsItStands() {
        open(false);
        Album.BackRed = 10;
        Album.BackGreen = 20;
        click("Command3");
        FormG* generation = GenerationScreenIfOpen();
        QVERIFY(generation);
        QCOMPARE(Album.BackRed, 10);
        // The bar runs opposite to the colour: 255 - 10 = 245.
        QCOMPARE(Find<QScrollBar>(generation, "VScroll1")->value(), 245);
        // Blue is not set by this test, so its 255 is the value the album already had.
        QCOMPARE(generation->palette().color(QPalette::Window), QColor(10, 20, 255));
        QCOMPARE(Find<QLabel>(generation, "Label4")->text(), QString("Название 1"));

        // By the same rule 200 on the green bar stores 255 - 200 = 55 in the album.
        Find<QScrollBar>(generation, "VScroll2")->setValue(200);
        list()->setCurrentRow(0);
        TypeOver(titleBox(), "Рассвет");
        click("Command3");
        // The second click has to reuse the open window; a new one would fail this comparison of
        // pointers.
        QCOMPARE(GenerationScreenIfOpen(), generation);
        QCOMPARE(Album.BackGreen, 55);
        QCOMPARE(Find<QScrollBar>(generation, "VScroll2")->value(), 200);
        QCOMPARE(generation->palette().color(QPalette::Window), QColor(10, 55, 255));
        QCOMPARE(Find<QLabel>(generation, "Label4")->text(), QString("Рассвет"));
    }

    // An empty list has no place to select; the boxes edit nothing.
    void withoutPhotosNothingIsSelected() {
        Album.PhotoCount = 0;
        GoOnToPreparation();
        screen = PreparationScreenIfOpen();
        QCOMPARE(list()->count(), 0);
        QTest::keyClicks(titleBox(), "x");
        click("Command5");
        click("Command6");
        // With no selection a list's current row is -1, and -1 + 1 is 0, so slot 0 is checked as
        // well as the first photo's slot.
        QCOMPARE(Album.PhotoTitles[0], QString());
        QCOMPARE(Album.PhotoTitles[1], QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here too.
QTEST_MAIN(TestPreparationScreen)
#include "test_preparation_screen.moc"
