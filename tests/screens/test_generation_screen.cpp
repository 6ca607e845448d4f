// The generation screen: its load, the colour bars, the description, and
// "Создать" with its result, question and ending in both modes.
#include "screen_fixture.h"

#include "album_states.h"
#include "fixtures.h"
#include "platform/desktop/progress.h"
#include "platform_recorder.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/progress_label.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compared word for word with the second message of the in-place test, so a new wording in the
// program has to be copied here.
const QString InPlaceEndMessage =
    "Вы сделали исходную папку фотоальбомом. Работа программы заканчивается.";

} // namespace

// Tests share one pattern: prepare() fills the global Album, a test may then alter Album, open()
// shows the screen from it, and create() presses the build button. Changes meant to be seen at
// load must therefore come between prepare() and open(). What the program asks, reports or opens
// is read back from the recorder.
class TestGenerationScreen : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString folder; // the source folder, ending in '/'
    // Stands in for the platform: a test puts replies into answers and reads messages and opened
    // afterwards.
    std::unique_ptr<PlatformRecorder> recorder;
    // A QPointer turns null when the screen is deleted, so it cannot dangle after a build has
    // closed the form.
    QPointer<FormG> screen;

    QScrollBar* bar(const char* name) { return Find<QScrollBar>(screen, name); }
    QLabel* label(const char* name) { return Find<QLabel>(screen, name); }
    QColor background() { return screen->palette().color(QPalette::Window); }
    // The click is handled before this returns, including the question that follows a successful
    // build. Replies must therefore be in recorder->answers before the call.
    void create() { QTest::mouseClick(Find<QPushButton>(screen, "Command1"), Qt::LeftButton); }

    // An album of `count` photos, prepared as the settings screen leaves it.
    void prepare(int count, bool keep) { PreparedAlbum(folder, count, false, keep); }

    // Passes through the preparation screen first, which stays open underneath. That is why FormP
    // still appears in OpenWindows() after a keep-mode build.
    void open() {
        GoOnToPreparation();
        ShowGenerationScreen();
        screen = GenerationScreenIfOpen();
        QVERIFY(screen);
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        folder = root.path() + "/Фото отпуска/";
        // Also makes the root anew: cleanup() removes the root itself with its contents, and
        // mkpath creates missing parents.
        QVERIFY(QDir().mkpath(folder));
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
    }

    void cleanup() {
        // The screens close before the recorder is destroyed, so it outlives whatever they do
        // while closing.
        CloseAllScreens();
        recorder.reset();
        // Windows removes a folder only once the closed screens have let go of
        // their handles on it, which their deletion in the event loop does.
        QTRY_VERIFY(QDir(root.path()).removeRecursively());
    }

    void loadShowsTheAlbum() {
        prepare(2, true);
        // Album keeps CR LF line breaks while the text box works with a bare LF, so the two checks
        // below expect different strings for the same description.
        Album.AlbumDescription = "Первая строка\r\nвторая";
        Album.BackRed = 0;
        Album.BackGreen = 128;
        open();
        QCOMPARE(label("Label1")->text(), QString("Лето"));
        QCOMPARE(label("Label4")->text(), QString("Название 1"));
        QCOMPARE(label("Label5")->text(), QString("Название 2"));
        QVERIFY(!label("Image1")->pixmap().isNull());
        // The 300 x 200 photo in its own proportions.
        QCOMPARE(label("Image2")->pixmap().size(),
                 QSize(300, 200).scaled(label("Image2")->size(), Qt::KeepAspectRatio));
        QCOMPARE(Find<QPlainTextEdit>(screen, "Text1")->toPlainText(),
                 QString("Первая строка\nвторая"));
        // Filling the box must not write its LF version back into Album.
        QCOMPARE(Album.AlbumDescription, QString("Первая строка\r\nвторая"));
        QCOMPARE(label("Label10")->text(), QString());
        // The bars run opposite to the colour: value = 255 - component. Red 0 gives 255, green 128
        // gives 127, and blue, left at 255, gives 0.
        QCOMPARE(bar("VScroll1")->value(), 255);
        QCOMPARE(bar("VScroll2")->value(), 127);
        QCOMPARE(bar("VScroll3")->value(), 0);
        QCOMPARE(background(), QColor(0, 128, 255));
        // Setting the bars during load must leave the colour as it was; green would show a slip in
        // the inversion, since 255 - 127 has to come back as 128.
        QCOMPARE(Album.BackGreen, 128);
    }

    void anAlbumOfOnePhotoLeavesTheSecondBoxEmpty() {
        prepare(1, true);
        open();
        QVERIFY(!label("Image1")->pixmap().isNull());
        QVERIFY(label("Image2")->pixmap().isNull());
        QCOMPARE(label("Label5")->text(), QString());
    }

    // Each row moves one bar from a white start, so the other two components stay at 255. The
    // green row expects 255 - 128 = 127.
    void bars_data() {
        QTest::addColumn<QString>("barName");
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red at the bottom") << "VScroll1" << 255 << QColor(0, 255, 255);
        QTest::newRow("green half way") << "VScroll2" << 128 << QColor(255, 127, 255);
        // The blue bar already stands at 0, so setValue changes nothing here and the row checks
        // that white stays white.
        QTest::newRow("blue at the top") << "VScroll3" << 0 << QColor(255, 255, 255);
    }

    void bars() {
        QFETCH(QString, barName);
        QFETCH(int, value);
        QFETCH(QColor, colour);
        prepare(1, true);
        open();
        bar(qPrintable(barName))->setValue(value);
        QCOMPARE(QColor(Album.BackRed, Album.BackGreen, Album.BackBlue), colour);
        QCOMPARE(background(), colour);
        // The values show under the bars.
        QCOMPARE(QStringList(
                     {label("Value1")->text(), label("Value2")->text(), label("Value3")->text()}),
                 QStringList({QString::number(colour.red()), QString::number(colour.green()),
                              QString::number(colour.blue())}));
    }

    void anArrowChangesTheColour() {
        prepare(1, true);
        open();
        // One step down the bar raises its value from 0 to 1, which lowers blue from 255 to 254.
        bar("VScroll3")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Album.BackBlue, 254);
    }

    // Only the release of a dragged thumb sets the colour.
    void draggingChangesNothingUntilTheRelease() {
        prepare(1, true);
        open();
        QScrollBar* red = bar("VScroll1");
        // Marks the thumb as held, so the next move counts as part of a drag and not as a finished
        // change.
        red->setSliderDown(true);
        red->setSliderPosition(100);
        QCOMPARE(Album.BackRed, 255);
        // The value follows the handle meanwhile.
        QCOMPARE(label("Value1")->text(), QString("155"));
        // Letting go commits the position: 255 - 100 = 155, the number the label showed during the
        // drag.
        red->setSliderDown(false);
        QCOMPARE(Album.BackRed, 155);
    }

    void typedDescriptionKeepsItsLineBreaks() {
        prepare(1, true);
        open();
        auto* box = Find<QPlainTextEdit>(screen, "Text1");
        // Any description loaded from Album has to go first, or the typed text would be joined to
        // it.
        box->clear();
        QTest::keyClicks(box, "Sea");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "sun");
        QCOMPARE(Album.AlbumDescription, QString("Sea\r\nsun"));
    }

    void progressShowsInTheLabelOnTwoLines() {
        prepare(1, true);
        open();
        // The label has to be installed before ShowProgress is called; no build runs here, so the
        // text comes straight from the test.
        InstallProgressLabel();
        ShowProgress("Копируется файл изображения:\r\n/a/b.jpg");
        QCOMPARE(label("Label10")->text(), QString("Копируется файл изображения:\n/a/b.jpg"));
    }

    void keepModeAnsweredYesOpensTheStartPage() {
        prepare(2, true);
        open();
        recorder->answers = {true};
        create();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->messages.first().text, QString("Просматривать будем?"));
        QCOMPARE(recorder->messages.first().caption, QString("Генерация выполнена"));
        QVERIFY(recorder->messages.first().yesNo);
        // The path handed to the browser keeps forward slashes, while the text shown to the user
        // uses the platform's separators.
        QCOMPARE(recorder->opened, QStringList{folder + "Лето/start.htm"});
        QVERIFY(QFileInfo::exists(folder + "Лето/start.htm"));
        QVERIFY(QFileInfo::exists(folder + "Лето/n2.htm"));
        // The result names the album folder, which holds start.htm.
        QCOMPARE(label("Label10")->text(), "Ваш альбом в папке: \n" +
                                               QDir::toNativeSeparators(folder + "Лето/") +
                                               "\nДля просмотра выберите файл start.htm");
        // The generation screen is closed by now, yet its label could still be read above, because
        // its deletion waits for the event loop.
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    // The folder line gives way in the middle, so the last line always shows
    // and nothing is cut at the label's bottom; the tooltip has it whole.
    void theResultTextShowsItsLastLine_data() {
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short folder") << "" << false;
        QTest::newRow("long folder")
            << "Очень длинное название папки с фотографиями из летнего отпуска у моря" << true;
    }

    void theResultTextShowsItsLastLine() {
        QFETCH(QString, subfolder);
        QFETCH(bool, shortened);
        if (!subfolder.isEmpty()) {
            // Changed before prepare(), so the album and the expected paths both use the longer
            // folder; init() sets the short one again for the next row.
            folder += subfolder + "/";
            QVERIFY(QDir().mkpath(folder));
        }
        prepare(1, true);
        open();
        recorder->answers = {false};
        const QString shown = QDir::toNativeSeparators(folder + "Лето/");
        // Guards the long row: a path under 97 characters might fit the label, and the shortening
        // would go untested.
        QVERIFY(shown.size() >= (shortened ? 97 : 0));
        QLabel* result = label("Label10");
        create();

        const QStringList lines = result->text().split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("Ваш альбом в папке: "));
        QCOMPARE(lines[2], QString("Для просмотра выберите файл start.htm"));
        // Checks both ways: the short path must appear unchanged, and the long one must differ
        // from the full path.
        QCOMPARE(lines[1] != shown, shortened);
        // 0x2026 is the ellipsis character that replaces the cut middle.
        QCOMPARE(lines[1].contains(QChar(0x2026)), shortened);
        QCOMPARE(result->toolTip(), shown);
        const QRect room = result->contentsRect();
        const QFontMetrics metrics(result->font());
        QVERIFY(metrics.horizontalAdvance(lines[1]) <= room.width());
        // Measured with word wrap in the label's own rectangle, so a line that wrapped would add
        // height and fail here.
        QVERIFY(
            metrics.boundingRect(room, int(result->alignment()) | Qt::TextWordWrap, result->text())
                .height() <= room.height());
    }

    void keepModeAnsweredNoCloses() {
        prepare(1, true);
        open();
        recorder->answers = {false};
        create();
        QVERIFY(recorder->opened.isEmpty());
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    void aSecondBuildInTheSameRun() {
        prepare(1, true);
        open();
        recorder->answers = {true, true};
        create();
        // The first build left the preparation screen open, and its button leads to generation
        // again.
        Find<QPushButton>(PreparationScreenIfOpen(), "Command3")->click();
        // open() is not used the second time, so the pointer must be moved to the new screen by
        // hand before label() and create() use it.
        screen = GenerationScreenIfOpen();
        QCOMPARE(label("Label10")->text(), QString());
        create();
        QCOMPARE(recorder->opened.size(), 2);
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    void aFailedOpeningIsReported() {
        prepare(1, true);
        open();
        // Makes the recorder report a failed opening, so the Yes answer leads to a second message
        // after the question.
        recorder->openSucceeds = false;
        recorder->answers = {true};
        create();
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[1].text,
                 "Не удалось запустить браузер. Откройте страницу альбома в нём сами:\n" +
                     QDir::toNativeSeparators(folder + "Лето/start.htm"));
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    void inPlaceEndsTheProgram_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("openings");
        QTest::newRow("yes") << true << 1;
        QTest::newRow("no") << false << 0;
    }

    void inPlaceEndsTheProgram() {
        QFETCH(bool, answer);
        QFETCH(int, openings);
        prepare(2, false);
        open();
        recorder->answers = {answer};
        // Must exist before create(), since the program's end is requested during that click.
        ProgramEndCounter counter;
        create();
        // In place, the album lies directly under the root, beside where the source folder was
        // made; in keep mode it lies inside the source folder.
        const QString album = root.path() + "/Лето/";
        QCOMPARE(Album.AlbumFolder, album);
        // The list constructor takes a count and a value: one opening gives a single path, zero
        // gives an empty list.
        QCOMPARE(recorder->opened, QStringList(openings, album + "start.htm"));
        QCOMPARE(recorder->messageTexts(),
                 QStringList({"Просматривать будем?", InPlaceEndMessage}));
        QCOMPARE(recorder->messages[1].caption, QString("KADRIX"));
        QCOMPARE(counter.ends, 1);
        QVERIFY(OpenWindows().isEmpty());
        QVERIFY(QFileInfo::exists(album + "n1.jpg"));
    }

    // The failure is shown and every screen stays, with what was typed, so
    // that the user can mend the cause and build again.
    void aFailedBuildKeepsTheScreens() {
        prepare(2, true);
        open();
        Find<QPlainTextEdit>(screen, "Text1")->setPlainText("Typed");
        // ImagePaths counts from 1, so this deletes the second and last photo after the screen has
        // loaded.
        QVERIFY(QFile::remove(Album.ImagePaths[2]));
        create();
        QCOMPARE(recorder->messages.size(), 1);
        // A plain notice, not a question, so no answer needs to be queued for the failed build.
        QVERIFY(!recorder->messages.first().yesNo);
        QVERIFY(recorder->messages.first().text.contains(
            QDir::toNativeSeparators(Album.ImagePaths[2])));
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
        QCOMPARE(Album.AlbumDescription, QString("Typed"));

        // Puts a photo back at the same path, so the second build can succeed without reopening
        // any screen.
        WriteJpeg(Album.ImagePaths[2], 2);
        recorder->answers = {true};
        create();
        // The count includes the earlier failure notice, so the view question is at index 1.
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[1].text, QString("Просматривать будем?"));
        QVERIFY(PageLines(ReadBytes(folder + "Лето/start.htm")).join('\n').contains("Typed"));
    }
};

// The class uses Q_OBJECT inside a source file, so its moc output must be included after it.
QTEST_MAIN(TestGenerationScreen)
#include "test_generation_screen.moc"
