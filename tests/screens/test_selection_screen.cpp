// The selection screen: its load, the drive, folder and file lists, the
// preview, and the hint buttons.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/about_box.h"
#include "screens/drive_list.h"
#include "screens/file_list.h"
#include "screens/folder_list.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "small_disk.h"
#include "state/album_state.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A label that was never given a picture, or whose picture was cleared, returns a null pixmap, so
// both count as empty.
bool ShowsPicture(const QLabel* box) {
    return !box->pixmap().isNull();
}

} // namespace

// Drives the selection screen through its widgets and checks three things against each other: the
// widgets, the shared Album state and the messages caught by the recorder. The folders on disk are
// made once for the whole run, while the screen, the recorder and the album state are new for each
// test. A test that adds folders of its own therefore removes them, and no test may rely on what
// an earlier one chose.
class TestSelectionScreen : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString start;  // the program's current folder: photos, other files, a subfolder
    QString photos; // a second folder with photos
    std::unique_ptr<PlatformRecorder> recorder;
    // Set anew by init, and again by the test that reopens the screen. CloseAllScreens ends its
    // use, so no test keeps it past that call.
    FormV* screen = nullptr;

    void click(const char* button) {
        QTest::mouseClick(Find<QPushButton>(screen, button), Qt::LeftButton);
    }
    FileList* files() { return Find<FileList>(screen, "File1"); }
    FolderList* folders() { return Find<FolderList>(screen, "Dir1"); }
    QString pathBox() { return Find<QLineEdit>(screen, "Text1")->text(); }
    QLabel* preview() { return Find<QLabel>(screen, "Image1"); }

    // Enter on the folder list, or one click on the entry, or a double click,
    // which opens the entry once.
    void openEntry(QTreeWidgetItem* entry, int clicks) {
        // Making the entry current does not count as opening it; the key or click that follows has
        // to do that.
        folders()->setCurrentItem(entry);
        if (clicks > 0) {
            // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and
            // not to the list itself. The point is worked out once, before the first click, so the
            // second lands on the same spot even if the first has changed the rows.
            const QPoint centre = folders()->visualItemRect(entry).center();
            QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, centre);
            if (clicks == 2)
                QTest::mouseDClick(folders()->viewport(), Qt::LeftButton, {}, centre);
        } else {
            folders()->setFocus();
            QTest::keyClick(folders(), Qt::Key_Return);
        }
    }

    void clickFile(const QString& name) {
        const QList<QListWidgetItem*> found = files()->findItems(name, Qt::MatchExactly);
        // Checked before first() is called, which must not be used on an empty list. The match is
        // on the whole name, so "b.JPG" has to be given with its capitals.
        QCOMPARE(found.size(), 1);
        files()->setCurrentItem(found.first());
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        start = root.filePath("Старт");
        photos = root.filePath("Фото отпуска");
        QVERIFY(QDir().mkpath(start + "/Вложенная"));
        QVERIFY(QDir().mkpath(photos));
        WriteJpeg(start + "/a.jpg", 1, 400, 300);
        WriteJpeg(start + "/b.JPG", 2);
        WriteJpeg(start + "/c.jpeg", 3);
        // These two files test the filter from both sides: notes.txt must not be listed, while
        // broken.jpg is listed and counted for its name although it holds no picture. The starting
        // folder thus has five files and four photos.
        WriteBytes(start + "/notes.txt", "notes");
        WriteBytes(start + "/broken.jpg", "not a picture");
        WriteJpeg(photos + "/x.jpg", 4);
        WriteJpeg(photos + "/y.jpg", 5);
        WriteJpeg(photos + "/z.jpg", 6);
    }

    void init() {
        recorder = std::make_unique<PlatformRecorder>();
        // The screen takes its starting folder from the current one when it loads, so this must
        // come before ShowSelectionScreen. It also undoes the change made by the test that starts
        // in the photo folder.
        QVERIFY(QDir::setCurrent(start));
        ForgetChosenFolder();
        ResetAlbumState();
        // Marks left for the load to meet: the load test expects this title to survive and the 1
        // in BackRed to become 255.
        Album.AlbumTitle = "Прежнее название";
        Album.BackRed = 1;
        screen = ShowSelectionScreen();
    }

    void cleanup() {
        CloseAllScreens();
        recorder.reset();
    }

    void loadStartsAtTheCurrentFolder() {
        QCOMPARE(Album.SourceFolder, QDir::currentPath() + "/");
        QCOMPARE(folders()->path(), QDir::currentPath());
        // The starting folder is the folder chosen, as the list and the path line show.
        QCOMPARE(folders()->currentItem()->data(0, Qt::UserRole).toString(), QDir::currentPath());
        QCOMPARE(pathBox(), QDir::toNativeSeparators(QDir::currentPath() + "/"));
        // Counted by name: a.jpg, b.JPG, c.jpeg and broken.jpg.
        QCOMPARE(Album.PhotoCount, 4);
        QVERIFY(Album.KeepSourceFolder);
        QCOMPARE(Album.BackRed, 255);
        QCOMPARE(Album.AlbumDescription, DefaultAlbumDescription);
        QCOMPARE(Album.AlbumTitle, QString("Прежнее название"));
        // The index is the ordinal itself, not one less: entry 40 is "the fortieth".
        QCOMPARE(Album.OrdinalNames[40], QString("Сороковая"));
        QCOMPARE(Items(files()), QStringList({"a.jpg", "b.JPG", "broken.jpg", "c.jpeg"}));
        // The box shows the default title while Album still holds the old one. The two may differ
        // until the user goes on, which is when the typed title reaches Album.
        QCOMPARE(Find<QLineEdit>(screen, "Text2")->text(), QString("Мой фотоальбом"));
        QVERIFY(!ShowsPicture(preview()));
    }

    void folderListShowsTheChainAndTheSubfolders() {
        QTreeWidgetItem* current = folders()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QString("Старт"));
        QCOMPARE(current->parent()->text(0), QDir(root.path()).dirName());
        // One child, the subfolder: the five files beside it are not entries of this list.
        QCOMPARE(current->childCount(), 1);
        QCOMPARE(current->child(0)->text(0), QString("Вложенная"));
        QTreeWidgetItem* top = current;
        // Climbs from the current entry until one has no parent, which must be the root of the
        // file system.
        while (top->parent())
            top = top->parent();
        QCOMPARE(top->text(0), QDir::toNativeSeparators(QDir::rootPath()));
    }

    void folderChangeCountsThePhotos() {
        folders()->setPath(photos);
        QCOMPARE(Album.SourceFolder, photos + "/");
        QCOMPARE(Album.PhotoCount, 3);
        QCOMPARE(pathBox(), QDir::toNativeSeparators(photos + "/"));
        QCOMPARE(Items(files()), QStringList({"x.jpg", "y.jpg", "z.jpg"}));
    }

    void afterAFolderChangeOnlyJpegFilesShow() {
        folders()->setPath(photos);
        // Going away and back makes the list fill again through a folder change, not through the
        // load, and the result must be the same four names.
        folders()->setPath(start);
        QCOMPARE(Items(files()), QStringList({"a.jpg", "b.JPG", "broken.jpg", "c.jpeg"}));
        QCOMPARE(Album.PhotoCount, 4);
    }

    void openingAnEntryMakesItCurrent_data() {
        QTest::addColumn<int>("clicks");
        // The number is the one openEntry takes: 0 presses Return, 1 clicks, 2 adds a double
        // click.
        QTest::newRow("Enter") << 0;
        QTest::newRow("one click") << 1;
        QTest::newRow("double click") << 2;
    }

    void openingAnEntryMakesItCurrent() {
        QFETCH(int, clicks);
        // The current entry is the starting folder, and its single child is the empty subfolder,
        // hence the count of 0 below. The current entry is asked for again afterwards, since the
        // opened folder has taken its place.
        openEntry(folders()->currentItem()->child(0), clicks);
        QCOMPARE(folders()->path(), start + "/Вложенная");
        QCOMPARE(Album.SourceFolder, start + "/Вложенная/");
        QCOMPARE(Album.PhotoCount, 0);
        QCOMPARE(folders()->currentItem()->text(0), QString("Вложенная"));
        QCOMPARE(pathBox(), QDir::toNativeSeparators(start + "/Вложенная/"));
    }

    // A user who starts in the photo folder chooses it where it stands, and
    // goes on without leaving it first.
    void openingTheCurrentFolderChoosesIt_data() { openingAnEntryMakesItCurrent_data(); }

    void openingTheCurrentFolderChoosesIt() {
        QFETCH(int, clicks);
        // The screen from init started in the other folder, so it is closed and a second one is
        // shown after the current folder has changed.
        CloseAllScreens();
        QVERIFY(QDir::setCurrent(photos));
        screen = ShowSelectionScreen();
        openEntry(folders()->currentItem(), clicks);
        QCOMPARE(folders()->path(), photos);
        QCOMPARE(Album.SourceFolder, photos + "/");
        QCOMPARE(Album.PhotoCount, 3);
        QCOMPARE(pathBox(), QDir::toNativeSeparators(photos + "/"));
        QCOMPARE(Items(files()), QStringList({"x.jpg", "y.jpg", "z.jpg"}));

        Find<QLineEdit>(screen, "Text2")->setText("Отпуск");
        click("Command2");
        QVERIFY(recorder->messages.isEmpty());
        // The next screen replaces this one, and the three photos counted here must still be in
        // Album when it is open.
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(Album.PhotoCount, 3);
    }

    // A long name shows whole: the list scrolls sideways instead.
    void longFolderNamesScrollSideways() {
        const QString name = "Поездка к морю летом две тысячи двадцать шестого года, день первый";
        const QString longFolder = root.filePath("Длинные/" + name);
        QVERIFY(QDir().mkpath(longFolder));
        folders()->setPath(longFolder);
        QTreeWidgetItem* entry = folders()->currentItem();
        QCOMPARE(entry->text(0), name);
        // The scroll range may be settled only when pending events are handled, so the check is
        // repeated for a while instead of made once.
        QTRY_VERIFY(folders()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(folders()->visualItemRect(entry).width() >
                folders()->fontMetrics().horizontalAdvance(name));
        // What the list cuts, the tooltip has whole; a short name has none.
        QCOMPARE(entry->toolTip(0), QDir::toNativeSeparators(longFolder));
        // The first top-level entry is the root of the file system, whose name is short enough to
        // fit.
        QCOMPARE(folders()->topLevelItem(0)->toolTip(0), QString());
        // Some seven rows show, not five.
        QVERIFY(folders()->viewport()->height() / folders()->visualItemRect(entry).height() >= 6);
        // The root folder is shared by the whole run, so the extra branch is taken away again.
        QVERIFY(QDir(root.filePath("Длинные")).removeRecursively());
    }

    void driveChangeMovesTheFolderList() {
        auto* drives = Find<DriveList>(screen, "Drive1");
        const QString drive = QStorageInfo(start).rootPath();
        QCOMPARE(drives->drive(), drive);
        const int index = drives->findData(drive);
        // Choosing the index already shown would signal no change, so the box is first set to no
        // choice and then back to the same drive.
        drives->setCurrentIndex(-1);
        drives->setCurrentIndex(index);
        QCOMPARE(folders()->path(), QDir::cleanPath(drive));
        // Compared with SourceFolder and not with the path plus "/", because a drive root such as
        // "/" or "C:/" already ends in a separator.
        QCOMPARE(pathBox(), QDir::toNativeSeparators(Album.SourceFolder));
        QVERIFY(Album.SourceFolder.endsWith('/'));
    }

    void volumesAreReadWhenTheUserComesToTheList_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("the list opened") << true;
        QTest::newRow("the list reached with Tab") << false;
    }

    // A card put in after the start is in the list once the user comes to it,
    // and the volume shown stays shown.
    void volumesAreReadWhenTheUserComesToTheList() {
        QFETCH(bool, opened);
        SmallDisk card(1 << 20);
        // Mounting a disk may not be possible on the machine that runs the tests; the row is then
        // skipped with the reason, not failed.
        if (!card.mounted())
            QSKIP(qPrintable(card.why()));
        const QString cardRoot = QDir::cleanPath(card.path());
        auto* drives = Find<DriveList>(screen, "Drive1");
        const QString shown = drives->drive();
        // The screen was opened before the card was mounted, so its absence here shows that the
        // later find comes from a new reading.
        QCOMPARE(drives->findData(cardRoot), -1);
        // Filling the list again must not signal a drive change, since a change of drive moves the
        // folder list and would lose the user's folder.
        QSignalSpy changes(drives, &DriveList::driveChanged);
        if (opened) {
            drives->showPopup();
        } else {
            // The focus event is sent straight to the list, so the test does not depend on the
            // window being active.
            QFocusEvent tabbedTo(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(drives, &tabbedTo);
        }
        QVERIFY(drives->findData(cardRoot) >= 0);
        QCOMPARE(drives->drive(), shown);
        QCOMPARE(changes.count(), 0);
        drives->hidePopup();
    }

    void fileClick_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("upper-case JPG") << "b.JPG" << true;
        QTest::newRow("jpeg") << "c.jpeg" << true;
        QTest::newRow("unreadable jpg") << "broken.jpg" << false;
    }

    // A click shows the folder and the picture, and changes no count.
    void fileClick() {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        clickFile(name);
        QCOMPARE(Album.SourceFolder, start + "/");
        QCOMPARE(pathBox(), QDir::toNativeSeparators(start + "/"));
        QCOMPARE(Album.PhotoCount, 4);
        QCOMPARE(ShowsPicture(preview()), shown);
        if (shown)
            QCOMPARE(preview()->pixmap().size(),
                     QSize(400, 300).scaled(preview()->contentsRect().size(), Qt::KeepAspectRatio));
    }

    // A broken photo empties the box and the screen goes on.
    void anUnreadablePhotoEmptiesTheBox() {
        // A good photo comes first because the box is empty after the load; without it the check
        // below would pass even if nothing were cleared.
        clickFile("a.jpg");
        clickFile("broken.jpg");
        QVERIFY(!ShowsPicture(preview()));
        QVERIFY(SelectionScreenIfOpen());
        clickFile("b.JPG");
        QVERIFY(ShowsPicture(preview()));
    }

    void prepareHint_data() {
        QTest::addColumn<QString>("folder"); // under the starting folder; empty: that one
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder without photos")
            << "Вложенная" << "В выбранной папке нет файлов изображений";
        QTest::newRow("the starting folder, with photos")
            << "" << "Проверьте, пожалуйста настройки, выбрав кнопку: Настроить.";
    }

    // Enter in the title box goes on as "Настроить" does.
    void enterInTheTitleBoxSetsUp() {
        folders()->setPath(photos);
        auto* title = Find<QLineEdit>(screen, "Text2");
        title->setText("Море");
        QTest::keyClick(title, Qt::Key_Return);
        // The title is written to Album by going on, not by the typing alone.
        QCOMPARE(Album.AlbumTitle, QString("Море"));
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
    }

    void enterInThePathBoxGoesThere_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        // Qt Test calls this after initTestCase, so the photo folder's path is already set.
        QTest::newRow("a folder") << QDir::toNativeSeparators(photos) << true;
        // Both spellings must end in the same state, with a single separator at the end of
        // SourceFolder.
        QTest::newRow("a folder with a final separator")
            << QDir::toNativeSeparators(photos + "/") << true;
        QTest::newRow("no such folder") << QDir::toNativeSeparators(photos + "-нет") << false;
    }

    // A typed path goes to the folder, counted as after a walk there; one
    // that is not there is told, and nothing changes.
    void enterInThePathBoxGoesThere() {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        auto* path = Find<QLineEdit>(screen, "Text1");
        path->setText(typed);
        QTest::keyClick(path, Qt::Key_Return);
        if (exists) {
            QVERIFY(recorder->messages.isEmpty());
            QCOMPARE(folders()->path(), photos);
            QCOMPARE(Album.SourceFolder, photos + "/");
            QCOMPARE(Album.PhotoCount, 3);
            QCOMPARE(pathBox(), QDir::toNativeSeparators(photos + "/"));
        } else {
            // The message quotes the path just as typed, with the separators of the platform.
            QCOMPARE(recorder->messageTexts(),
                     QStringList{"Папки «" + typed +
                                 "» нет. Проверьте путь или выберите папку в списке."});
            QCOMPARE(folders()->path(), start);
            QCOMPARE(Album.PhotoCount, 4);
        }
    }

    void prepareHint() {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // An empty name leaves the screen in the starting folder with its four photos, so the hint
        // is about the missing setup and not about missing pictures.
        if (!folder.isEmpty())
            folders()->setPath(start + "/" + folder);
        click("Command3");
        // Comparing the whole list also proves that exactly one message was shown.
        QCOMPARE(recorder->messageTexts(), QStringList{message});
        QCOMPARE(recorder->messages.first().caption, QString("KADRIX"));
        QVERIFY(!recorder->messages.first().yesNo);
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
    }

    void generateHint() {
        // Photos are chosen here, so the hint cannot come from an empty folder: the album still
        // has to be set up and prepared.
        folders()->setPath(photos);
        click("Command4");
        QCOMPARE(recorder->messageTexts(), QStringList{"Нужно альбом настроить и подготовить"});
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
    }

    void aboutBoxOneAtATime() {
        click("Command1");
        // The box is not modal, so the second click still reaches the button behind it and must
        // not open a second box.
        click("Command1");
        QCOMPARE(OpenWindows(), QStringList({"FormV", "frmAbout"}));
        AboutBox* about = AboutBoxIfOpen();
        QVERIFY(!about->isModal());
        QCOMPARE(Find<QLabel>(about, "m1")->text(), QString("Генератор фотоальбома"));
        QTest::keyClick(about, Qt::Key_Escape);
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
        // Opened again after Escape, to show that a closed box does not block the next one, and
        // then closed by its own button.
        click("Command1");
        QVERIFY(AboutBoxIfOpen());
        QTest::mouseClick(Find<QPushButton>(AboutBoxIfOpen(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
    }

    void exitEndsTheProgramAtOnce() {
        // The about box is left open on purpose: the exit has to close it together with the main
        // screen, without asking anything.
        click("Command1");
        // Must exist before the click, or the end of the program would go uncounted.
        ProgramEndCounter counter;
        click("Command5");
        QCOMPARE(counter.ends, 1);
        QVERIFY(OpenWindows().isEmpty());
        QVERIFY(recorder->messages.isEmpty());
    }
};

QTEST_MAIN(TestSelectionScreen)
#include "test_selection_screen.moc"
