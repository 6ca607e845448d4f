// Which screens are open after each step of the wizard.
#include "screen_fixture.h"

#include "expected_messages.h"
#include "fixtures.h"
#include "platform/desktop/termination.h"
#include "platform_recorder.h"
#include "screens/about_box.h"
#include "screens/folder_list.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "system_end_request.h"
#include "user_typing.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Walks the wizard by clicking its buttons and checks after a step which windows are open, what
// Album holds and what was asked. The way leads from the selection screen (FormV) over the
// settings (FormN) and the preparation (FormP) to the generation (FormG), which opens beside the
// preparation. init() puts four JPEG files in the photo folder and opens the first screen; setUp()
// takes a test on to the settings. The recorder keeps the messages and gives the answers a test
// prepared, so these must be set before the click that asks. Album and the remembered folder
// outlast a test, so init() clears both.
class TestWizardFlow : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    // Without a '/' at the end, so the tests add one; Album.SourceFolder holds the same path with
    // it.
    QString photos;
    std::unique_ptr<PlatformRecorder> recorder;

    // The selection screen's walk: the folder, the title, "Настроить".
    void setUp(const QString& title) {
        // Looked up at each call, because going back opens a new selection screen and a pointer
        // kept from before would be stale.
        FormV* selection = SelectionScreenIfOpen();
        QVERIFY(selection);
        Find<FolderList>(selection, "Dir1")->setPath(photos);
        Find<QLineEdit>(selection, "Text2")->setText(title);
        Click(selection, "Command2");
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        photos = root.filePath("Фото");
        QVERIFY(QDir().mkpath(photos));
        // Two photos and their two thumbnails: the selection screen counts all four files, the
        // settings screen only the two photos.
        for (const char* name : {"a.jpg", "b.jpg", "a-m.jpg", "b-m.jpg"})
            WriteJpeg(photos + "/" + name);
        // With no folder remembered, the selection screen starts in the current one.
        QVERIFY(QDir::setCurrent(root.path()));
        recorder = std::make_unique<PlatformRecorder>();
        // The chosen folder is remembered between runs, and so between tests too. Without this a
        // test would start where the one before it ended.
        ForgetChosenFolder();
        ResetAlbumState();
        // Comes last, as the screen takes its folder and title from what the lines above have set.
        ShowSelectionScreen();
    }

    void cleanup() {
        CloseAllScreens();
        recorder.reset();
        // Windows removes a folder only once the closed screens have let go of
        // their handles on it, which their deletion in the event loop does.
        QTRY_VERIFY(QDir(photos).removeRecursively());
    }

    void startUpShowsTheSelectionScreenOnly() { QCOMPARE(OpenWindows(), QStringList{"FormV"}); }

    void setUpOpensTheSettingsAndClosesTheSelection() {
        setUp("Лето");
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(Album.AlbumTitle, QString("Лето"));
        // The two thumbnails belong to the two photos.
        QCOMPARE(Album.PhotoCount, 2);
    }

    void filesThatAreNoPhotosAreNamed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("goOn");
        const QByteArray text = "Это не фотография";
        // A real picture in another format: it can be decoded, so a check that only asks whether
        // the file is an image would let it through under its .jpg name.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        QTest::newRow("a text file, Да") << text << true;
        QTest::newRow("a text file, Нет") << text << false;
        QTest::newRow("a PNG under a photo's name, Да") << png << true;
    }

    // "Настроить" names what does not read as a JPEG picture; Yes goes on
    // without it, thumbnails paired as before, No stays to choose again.
    void filesThatAreNoPhotosAreNamed() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, goOn);
        WriteBytes(photos + "/сломанное.jpg", bytes);
        recorder->answers = {goOn};
        setUp("Лето");
        QCOMPARE(recorder->messageTexts(),
                 QStringList{"Эти файлы не читаются как фотографии JPEG:\nсломанное.jpg\n\n"
                             "Продолжить без них?"});
        QCOMPARE(recorder->messages.first().escape, EscapeGives::No);
        QCOMPARE(OpenWindows(), QStringList{goOn ? "FormN" : "FormV"});
        // After No the selection screen still stands, and there is no settings screen to go on
        // with.
        if (!goOn)
            return;
        QCOMPARE(Album.PhotoCount, 2);
        QCOMPARE(Album.ImagePaths[2], photos + "/b.jpg");
        // The two photos find their two thumbnails, so the box stays ticked. Had the broken file
        // stayed in the list, three photos would stand against two thumbnails and the scan would
        // untick the box.
        Click(SettingsScreenIfOpen(), "Check1");
        QVERIFY(!Album.NoThumbnails);
        QCOMPARE(Album.PhotoCount, 2);
    }

    void onlyThePhotosUsedAreCountedAndWarnedAbout_data() {
        QTest::addColumn<int>("morePhotos");
        QTest::addColumn<bool>("keepTheTwo");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("count");
        // The start all three rows share; what follows it depends on whether other photos are
        // left.
        const QString empty = "Эти файлы не читаются как фотографии JPEG:\nz1.jpg\nz2.jpg\nz3.jpg";
        // 38 more and the two from init() make 40, which brings no warning although thumbnails and
        // empty files lie in the folder too. With 39 more there are 41, and the album takes 40.
        QTest::newRow("40 photos and three empty files")
            << 38 << true << QStringList{empty + "\n\nПродолжить без них?"} << 40;
        QTest::newRow("41 photos and three empty files")
            << 39 << true
            << QStringList{empty + "\n\nПродолжить без них?",
                           "Программа может обработать только 40 изображений"}
            << 40;
        QTest::newRow("empty files alone")
            << 0 << false
            << QStringList{empty +
                           "\n\nДругих фотографий в этой папке нет: альбом сделать не из чего."}
            << 0;
    }

    // The 40-photo warning counts what the album takes, after the files that
    // are no JPEGs are left out; a folder of them alone gets one message.
    void onlyThePhotosUsedAreCountedAndWarnedAbout() {
        QFETCH(int, morePhotos);
        QFETCH(bool, keepTheTwo);
        QFETCH(QStringList, messages);
        QFETCH(int, count);
        // The last row needs a folder with nothing but unreadable files, so the four from init()
        // go.
        if (!keepTheTwo)
            for (const char* name : {"a.jpg", "b.jpg", "a-m.jpg", "b-m.jpg"})
                QVERIFY(QFile::remove(photos + "/" + name));
        // Two digits with a leading zero, p01 to p39, keep name order and number order the same.
        for (int k = 1; k <= morePhotos; ++k)
            WriteJpeg(photos + QString("/p%1.jpg").arg(k, 2, 10, QChar(u'0')), k);
        for (const char* name : {"z1.jpg", "z2.jpg", "z3.jpg"})
            WriteBytes(photos + "/" + name, QByteArray());
        // One answer serves the question about the unreadable files. With no photo left nothing is
        // asked, so none is prepared.
        recorder->answers = count > 0 ? QList<bool>{true} : QList<bool>{};
        setUp("Лето");
        QCOMPARE(recorder->messageTexts(), messages);
        QCOMPARE(OpenWindows(), QStringList{count > 0 ? "FormN" : "FormV"});
        if (count > 0)
            QCOMPARE(Album.PhotoCount, count);
    }

    // Clicks without choosing a folder: the screen stands in the root, which holds no pictures
    // itself, only the folder with them.
    void setUpWithoutPhotosStays() {
        Click(SelectionScreenIfOpen(), "Command2");
        QCOMPARE(recorder->messageTexts(), QStringList{"В выбранной папке нет файлов изображений"});
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
    }

    // "Выбрать" comes back to the folder and the title chosen, the photos
    // counted, so "Настроить" goes on at once.
    void chooseComesBackToTheFolderAndTitle() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command1");
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
        FormV* selection = SelectionScreenIfOpen();
        QCOMPARE(Find<QLineEdit>(selection, "Text2")->text(), QString("Лето"));
        QCOMPARE(Find<QLineEdit>(selection, "Text1")->text(),
                 QDir::toNativeSeparators(photos + "/"));
        QCOMPARE(Find<FolderList>(selection, "Dir1")->path(), photos);
        // Back on the selection screen the thumbnails count as files again: 4, not the 2 of the
        // settings.
        QCOMPARE(Album.PhotoCount, 4);
        Click(selection, "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
    }

    void aNewRunStartsAtTheFolderChosenLast_data() {
        QTest::addColumn<bool>("gone");
        QTest::newRow("still there") << false;
        QTest::newRow("gone since") << true;
    }

    // The folder is remembered between runs; one that is gone is not looked for.
    void aNewRunStartsAtTheFolderChosenLast() {
        QFETCH(bool, gone);
        setUp("Лето");
        // Closing the screens and resetting Album play the end of a run. The remembered folder is
        // left as it is, since it is what the next screen must find.
        CloseAllScreens();
        if (gone)
            QVERIFY(QDir(photos).removeRecursively());
        ResetAlbumState();
        FormV* selection = ShowSelectionScreen();
        // With the remembered folder gone, the screen falls back to the current one, which init()
        // set to the root.
        const QString start = gone ? root.path() : photos;
        QCOMPARE(Find<FolderList>(selection, "Dir1")->path(), start);
        QCOMPARE(Album.PhotoCount, gone ? 0 : 4);
        // Only the folder carries over to a new run. The title is back at its default and not
        // "Лето".
        QCOMPARE(Find<QLineEdit>(selection, "Text2")->text(), QString("Мой фотоальбом"));
    }

    // An album of that name, with its pages, beside the photos.
    void MakeExistingAlbum() {
        QVERIFY(QDir(photos).mkdir("Лето"));
        WriteBytes(photos + "/Лето/start.htm", "<html></html>");
    }

    // The settings screen waits, disabled, behind the new selection screen, and
    // the next "Настроить" brings the same screen back with its ticks.
    void existingAlbumKeepsTheSettingsBehind() {
        MakeExistingAlbum();
        setUp("Лето");
        FormN* settings = SettingsScreenIfOpen();
        // Marks this form: the box starts ticked, so finding it unticked later shows that its
        // state survived the wait.
        Click(settings, "Check2");
        QVERIFY(!Album.UseFileNames);
        Click(settings, "Command2");
        QCOMPARE(recorder->messageTexts(), QStringList{AlbumExistsMessage});
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        QVERIFY(!settings->isEnabled());
        QCOMPARE(Find<QLineEdit>(SelectionScreenIfOpen(), "Text2")->text(), QString("Лето"));

        // The waiting form must return, not a new one: the same pointer, enabled again, with the
        // box, its label and the flag still in agreement.
        setUp("Осень");
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(SettingsScreenIfOpen(), settings);
        QVERIFY(settings->isEnabled());
        QVERIFY(!Find<QCheckBox>(settings, "Check2")->isChecked());
        QVERIFY(Find<QLabel>(settings, "Label4")->isVisible());
        QVERIFY(!Album.UseFileNames);
        QCOMPARE(Album.SourceFolder, photos + "/");
        QCOMPARE(Album.PhotoCount, 2);

        // "Осень" is not taken, so the same button now makes the folder and goes on.
        Click(settings, "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        QVERIFY(QFileInfo(photos + "/Осень").isDir());
    }

    // A thumbnail box ticked before the wait pairs the new collection again,
    // so the photo list never holds the thumbnails themselves.
    void theSettingsComeBackWithTheirThumbnailsPaired() {
        MakeExistingAlbum();
        setUp("Лето");
        FormN* settings = SettingsScreenIfOpen();
        Click(settings, "Check1");
        QCOMPARE(Album.PhotoCount, 2);
        Click(settings, "Command2");
        // The second "Настроить" collects the four files anew while the box is still ticked, so
        // the pairing must run again. Without it Album would hold four photos, thumbnails among
        // them, under a ticked box.
        setUp("Осень");
        QVERIFY(Find<QCheckBox>(settings, "Check1")->isChecked());
        QVERIFY(!Album.NoThumbnails);
        QCOMPARE(Album.PhotoCount, 2);
        QCOMPARE(Album.ImagePaths[1], photos + "/a.jpg");
        QCOMPARE(Album.ThumbPaths[1], photos + "/a-m.jpg");
    }

    // Going back for another title in the in-place mode keeps the mode the
    // unticked box shows.
    void theSettingsComeBackInTheInPlaceMode() {
        // A name with a '/' cannot be one folder. It is refused in place as well, although that
        // mode makes no folder.
        setUp("a/b");
        FormN* settings = SettingsScreenIfOpen();
        Click(settings, "Check3");
        Click(settings, "Command2");
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        QVERIFY(!Album.KeepSourceFolder);
        // A fresh load would set KeepSourceFolder to true. The returning screen must not, since
        // its box is still unticked.
        setUp("Осень");
        QVERIFY(!Album.KeepSourceFolder);
        QVERIFY(Find<QLabel>(settings, "Label7")->isVisible());
    }

    void closingTheSelectionClosesTheWaitingSettings() {
        MakeExistingAlbum();
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        // The waiting settings screen is disabled, so it has to go together with the selection
        // screen; otherwise a window would stay that the user cannot work with.
        SelectionScreenIfOpen()->close();
        QVERIFY(OpenWindows().isEmpty());
    }

    void prepareOpensThePreparationWithItsFirstPhoto() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        auto* list = Find<QListWidget>(PreparationScreenIfOpen(), "List1");
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->item(0)->isSelected());
        // focusWidget() names the child that holds the focus within its window, and does so even
        // when the window is not the active one.
        QCOMPARE(PreparationScreenIfOpen()->focusWidget(), list);
    }

    void generationOpensBesideThePreparation() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command3");
        // A second click while the generation screen is open must not open another.
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
        GenerationScreenIfOpen()->close();
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        // Closing the generation screen is not the end of it: the preparation can open it again.
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
    }

    // Each new screen opens where the one before it stood, so the wizard does
    // not hop across the desktop.
    void eachScreenOpensWhereThePreviousStood() {
        // The position changes before each step, from 40,30 to 50,35 to 60,40, so a screen that
        // opened at an older place would be noticed.
        SelectionScreenIfOpen()->move(40, 30);
        setUp("Лето");
        FormN* settings = SettingsScreenIfOpen();
        QCOMPARE(settings->pos(), QPoint(40, 30));
        settings->move(50, 35);
        Click(settings, "Command2");
        QCOMPARE(PreparationScreenIfOpen()->pos(), QPoint(50, 35));
        PreparationScreenIfOpen()->move(60, 40);
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(GenerationScreenIfOpen()->pos(), QPoint(60, 40));
    }

    // A screen that would stand partly off the display is moved onto it whole.
    void aScreenPartlyOffTheDisplayIsMovedIn() {
        setUp("Лето");
        // The preparation would take over this position as it is, so the place where it really
        // opens shows whether it was moved in.
        SettingsScreenIfOpen()->move(700, 500);
        Click(SettingsScreenIfOpen(), "Command2");
        const QWidget* preparation = PreparationScreenIfOpen();
        // availableGeometry() leaves out task bars and the like, and contains() asks for the whole
        // window, not just a part.
        QVERIFY(preparation->screen()->availableGeometry().contains(preparation->geometry()));
    }

    void theWayBackOpensWhereTheSettingsStood() {
        setUp("Лето");
        SettingsScreenIfOpen()->move(60, 20);
        Click(SettingsScreenIfOpen(), "Command1");
        QCOMPARE(SelectionScreenIfOpen()->pos(), QPoint(60, 20));
    }

    // The waiting settings screen comes back where the new selection screen stood.
    void anotherTitleStaysInPlace() {
        MakeExistingAlbum();
        setUp("Лето");
        SettingsScreenIfOpen()->move(70, 25);
        Click(SettingsScreenIfOpen(), "Command2");
        QCOMPARE(SelectionScreenIfOpen()->pos(), QPoint(70, 25));
        // The settings screen was last seen at 70,25. Coming back at 80,30 shows that it follows
        // the selection screen and not its own old place.
        SelectionScreenIfOpen()->move(80, 30);
        setUp("Осень");
        QCOMPARE(SettingsScreenIfOpen()->pos(), QPoint(80, 30));
    }

    // The about box opens over the selection screen but is no child of it: it
    // stays open when that screen closes.
    void theAboutBoxIsAWindowOfItsOwn() {
        FormV* selection = SelectionScreenIfOpen();
        selection->move(100, 70);
        Click(selection, "Command1");
        AboutBox* about = AboutBoxIfOpen();
        QVERIFY(about);
        // Qt hides and deletes child windows together with their parent, so a box that is to
        // outlive the selection screen can have none.
        QVERIFY(!about->parentWidget());
        // The box opens centred on the selection screen. Two pixels are allowed, since halving odd
        // sizes rounds.
        const QPoint offset = about->frameGeometry().center() - selection->frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
        setUp("Лето");
        QCOMPARE(OpenWindows(), QStringList({"FormN", "frmAbout"}));
        QCOMPARE(AboutBoxIfOpen(), about);
    }

    void preparationLeadsBack_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("anotherPhoto"); // a photo added while the user is back
        QTest::newRow("Выбрать") << "Command1" << false;
        QTest::newRow("Настроить") << "Command2" << false;
        QTest::newRow("Выбрать, the folder changed meanwhile") << "Command1" << true;
    }

    // Each step button leads back to its screen with the choices made; the
    // empty album folder goes until "Подготовить" makes it again, and the same
    // photos coming back keep their places and texts.
    void preparationLeadsBack() {
        QFETCH(QString, button);
        QFETCH(bool, anotherPhoto);
        setUp("Лето");
        // Unticked, the titles do not come from the file names and stay empty until typed. The
        // tick is checked again after the way back.
        Click(SettingsScreenIfOpen(), "Check2");
        Click(SettingsScreenIfOpen(), "Command2");
        FormP* preparation = PreparationScreenIfOpen();
        // The first photo, a.jpg, gets the title and Command6 moves it one place down, so a.jpg
        // and "Мост" are then both at index 2.
        Find<QLineEdit>(preparation, "Text1")->setText("Мост");
        Click(preparation, "Command6");
        // Opens the generation screen as well, so the step back has two windows to close.
        Click(preparation, "Command3");

        Click(preparation, qPrintable(button));
        const bool toSelection = button == "Command1";
        QCOMPARE(OpenWindows(), QStringList{toSelection ? "FormV" : "FormN"});
        QVERIFY(!QFileInfo::exists(photos + "/Лето"));
        // Added while the user is back on the selection screen, so the next "Настроить" collects
        // three photos.
        if (anotherPhoto)
            WriteJpeg(photos + "/c.jpg");
        // "Выбрать" leads one step further back, so the settings are reached by another click;
        // "Настроить" is already there.
        if (toSelection) {
            QCOMPARE(Find<QLineEdit>(SelectionScreenIfOpen(), "Text2")->text(), QString("Лето"));
            Click(SelectionScreenIfOpen(), "Command2");
        }
        QVERIFY(!Find<QCheckBox>(SettingsScreenIfOpen(), "Check2")->isChecked());
        Click(SettingsScreenIfOpen(), "Command2");
        QVERIFY(QFileInfo(photos + "/Лето").isDir());

        // The same two photos keep the moved order and the title. With c.jpg the set differs, so
        // the list starts over in name order with empty titles.
        QCOMPARE(Album.PhotoCount, anotherPhoto ? 3 : 2);
        if (anotherPhoto) {
            QCOMPARE(Album.ImagePaths[1], photos + "/a.jpg");
            QCOMPARE(Album.PhotoTitles[1], QString());
            QCOMPARE(Album.PhotoTitles[2], QString());
        } else {
            QCOMPARE(Album.ImagePaths[2], photos + "/a.jpg");
            QCOMPARE(Album.PhotoTitles[2], QString("Мост"));
        }
        QCOMPARE(Find<QLineEdit>(PreparationScreenIfOpen(), "Text1")->text(), Album.PhotoTitles[1]);
    }

    void leavingAsksWhenWorkWouldBeLost_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("built");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("left");
        QTest::newRow("Выйти, nothing typed")
            << "Command4" << false << false << QList<bool>{} << true;
        QTest::newRow("Выйти, typed, Да")
            << "Command4" << true << false << QList<bool>{true} << true;
        QTest::newRow("Выйти, typed, Нет")
            << "Command4" << true << false << QList<bool>{false} << false;
        QTest::newRow("close button, typed, Да")
            << "close" << true << false << QList<bool>{true} << true;
        QTest::newRow("close button, typed, Нет")
            << "close" << true << false << QList<bool>{false} << false;
        // The texts typed are in the finished album, so nothing would be lost and nothing is
        // asked.
        QTest::newRow("Выйти after the build")
            << "Command4" << true << true << QList<bool>{} << true;
    }

    // A way out that would lose typed texts asks first; Yes, or nothing to
    // lose, ends the run and takes the empty album folder with it.
    void leavingAsksWhenWorkWouldBeLost() {
        QFETCH(QString, way);
        QFETCH(bool, typed);
        QFETCH(bool, built);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, left);
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        FormP* preparation = PreparationScreenIfOpen();
        Click(preparation, "Command3");
        if (typed)
            TypeText(Find<QLineEdit>(preparation, "Text1"), "Мост");
        if (built) {
            // No is the answer to whatever the build asks. Its messages are then cleared, so the
            // comparison below sees only the question about leaving.
            recorder->answers = {false};
            Click(GenerationScreenIfOpen(), "Command1");
            recorder->messages.clear();
        }
        ProgramEndCounter counter;
        recorder->answers = answers;
        if (way == "close")
            preparation->close();
        else
            Click(preparation, qPrintable(way));

        QStringList asked;
        if (!answers.isEmpty())
            asked << "Выйти без создания альбома? Введённые названия и комментарии пропадут.";
        QCOMPARE(recorder->messageTexts(), asked);
        if (!answers.isEmpty()) {
            QCOMPARE(recorder->messages.first().escape, EscapeGives::No);
            QVERIFY(recorder->messages.first().noIsDefault);
        }
        QCOMPARE(OpenWindows(), left ? QStringList() : QStringList({"FormG", "FormP"}));
        // Only "Выйти" is counted as ending the program. For the close button the test goes by the
        // windows being gone.
        QCOMPARE(counter.ends, left && way != "close" ? 1 : 0);
        // The album folder goes only while it is empty and the run leaves.
        QCOMPARE(QFileInfo(photos + "/Лето").isDir(), !left || built);
    }

    // The question names what would be lost, and after a build that the album
    // holds what came before.
    void theLeaveQuestionNamesWhatWouldBeLost_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("built");
        QTest::addColumn<QString>("question");
        QTest::newRow("a title")
            << QStringList{"title"} << false
            << "Выйти без создания альбома? Введённые названия и комментарии пропадут.";
        QTest::newRow("a move") << QStringList{"move"} << false
                                << "Выйти без создания альбома? Новый порядок фотографий пропадёт.";
        // The losses form one sentence in a fixed order: the first opens with a capital, the
        // others are in lower case with "и" before the last. The verb is plural here and singular
        // where the new order alone is lost.
        QTest::newRow("everything")
            << QStringList{"title", "move", "colour", "description"} << false
            << "Выйти без создания альбома? Введённые названия и комментарии, новый порядок "
               "фотографий, выбранный цвет и описание альбома пропадут.";
        // Only what changed after the build is named, and the opening says that the album exists.
        QTest::newRow("a move after the build")
            << QStringList{"move"} << true
            << "Альбом «Лето» создан, но изменения после этого в него не вошли. Выйти без них? "
               "Новый порядок фотографий пропадёт.";
    }
    void theLeaveQuestionNamesWhatWouldBeLost() {
        QFETCH(QStringList, edits);
        QFETCH(bool, built);
        QFETCH(QString, question);
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        FormP* preparation = PreparationScreenIfOpen();
        Click(preparation, "Command3");
        if (built) {
            recorder->answers = {false};
            Click(GenerationScreenIfOpen(), "Command1");
            QCOMPARE(OpenWindows(), QStringList{"FormP"});
            // The build closed the generation screen. It is opened again because the colour and
            // the description are edited there, and the pointer below must be to the new one.
            Click(preparation, "Command3");
        }
        FormG* generation = GenerationScreenIfOpen();
        if (edits.contains("title"))
            TypeText(Find<QLineEdit>(preparation, "Text1"), "Мост");
        if (edits.contains("move"))
            Click(preparation, "Command6");
        if (edits.contains("colour"))
            Find<QScrollBar>(generation, "VScroll2")->setValue(40);
        if (edits.contains("description"))
            Find<QPlainTextEdit>(generation, "Text1")->setPlainText("Море");
        recorder->messages.clear();
        // No keeps the preparation open, so the test can read the question without ending the run.
        recorder->answers = {false};

        Click(preparation, "Command4");

        QCOMPARE(recorder->messageTexts(), QStringList{question});
        QVERIFY(recorder->messages.first().noIsDefault);
        QVERIFY(preparation->isVisible());
    }

    // The system asks the program to end (a logout): no question, the run's
    // empty album folder goes, and the program ends.
    void aSystemRequestToEndLeavesNoEmptyAlbumFolder() {
        if (!CanRequestEndFromSystem())
            QSKIP("No console to send the system's request to end to (Wine gives a test run "
                  "from a pipe none)");
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        // Typed text would make "Выйти" ask first. It is here to show that a request from the
        // system does not.
        TypeText(Find<QLineEdit>(PreparationScreenIfOpen(), "Text1"), "Мост");
        QVERIFY(QFileInfo(photos + "/Лето").isDir());
        ProgramEndCounter counter;
        // The program's own handler is registered by the test, so the request takes the same way
        // out as in a real run.
        OnTerminationRequest(EndAtSystemRequest);

        RequestEndFromSystem();

        // The request comes through the system and not as a direct call, so the test waits while
        // the event loop runs.
        QTRY_COMPARE(counter.ends, 1);
        QVERIFY(recorder->messages.isEmpty());
        QVERIFY(OpenWindows().isEmpty());
        QVERIFY(!QFileInfo::exists(photos + "/Лето"));
    }

    void preparationExitEndsTheProgram() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command3");
        ProgramEndCounter counter;
        Click(PreparationScreenIfOpen(), "Command4");
        // One end, although two windows were open. It is compared at once, as the click itself
        // ends the program.
        QCOMPARE(counter.ends, 1);
        QVERIFY(OpenWindows().isEmpty());
        // The album folder made by the settings screen, still empty, goes too.
        QVERIFY(!QFileInfo::exists(photos + "/Лето"));
    }
};

QTEST_MAIN(TestWizardFlow)
#include "test_wizard_flow.moc"
