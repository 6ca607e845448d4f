// The settings screen: its load, the three boxes with their label pairs and
// flags, and "Подготовить" in both modes.
#include "camera_metadata.h"
#include "generate/location_notice.h"
#include "jpeg_writer.h"
#include "screen_fixture.h"

#include "album_states.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/form_n.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives the settings form through its widgets, found by object name, and checks the outcome in
// the labels, in the global Album and in the recorded messages. One group of tests collects photos
// into Album, lets the wizard flow open the screen through openWith() and clicks it with the
// mouse. The other builds a FormN of its own, so that no flow acts on its signals and the form can
// be asked again. Album and the temporary root outlive a single test, so init() sets both up
// afresh, and cleanup() closes the screens and removes the source folder.
class TestSettingsScreen : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString folder; // the source folder, ending in '/'
    std::unique_ptr<PlatformRecorder> recorder;
    // Set by openWith() to the screen the flow opened. Tests that build their own FormN leave it
    // alone and must not use box() or shows(), which look here.
    FormN* screen = nullptr;

    QCheckBox* box(const QString& name) { return Find<QCheckBox>(screen, name); }
    // isVisible() is true only while the label and its parents are all shown, so this needs an
    // open screen.
    bool shows(const QString& label) { return Find<QLabel>(screen, label)->isVisible(); }

    // The photos go into Album first, because the screen works on what Album holds when it opens.
    void openWith(const QStringList& photos) {
        CollectedAlbum(folder, photos);
        GoOnToSettings();
        screen = SettingsScreenIfOpen();
        QVERIFY(screen);
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        folder = root.path() + "/Фото/";
        QVERIFY(QDir().mkpath(folder));
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
        // The load sets the flags whatever they were.
        Album.NoThumbnails = false;
        // False is the opposite of what loadFollowsTheDesignedTicks() expects of these flags, so a
        // load that left them alone would fail there.
        Album.UseFileNames = false;
        Album.KeepSourceFolder = false;
    }

    // The screens close while the recorder still exists. The folder goes with any album folder
    // inside it: mkdir() returns false for a folder that is already there, so a leftover would
    // fail the next test that makes one.
    void cleanup() {
        CloseAllScreens();
        recorder.reset();
        QVERIFY(QDir(folder).removeRecursively());
    }

    // The screen alone, without the flow: "Подготовить" only says what
    // happened, and no other window opens.
    void prepareAnnouncesItsOutcome_data() {
        QTest::addColumn<bool>("albumExists");
        QTest::newRow("prepared") << false;
        QTest::newRow("refused") << true;
    }
    // A free title gives one preparationRequested and no message; a taken one gives one
    // anotherTitleRequested and one message. The two signals never come together.
    void prepareAnnouncesItsOutcome() {
        QFETCH(bool, albumExists);
        CollectedAlbum(folder, {"a.jpg"});
        if (albumExists) {
            QVERIFY(QDir(folder).mkdir(Album.AlbumTitle));
            WriteBytes(folder + Album.AlbumTitle + "/start.htm", "an album");
        }
        FormN alone(Album);
        // A spy records only what is emitted after it is made, so both stand before the click.
        QSignalSpy prepared(&alone, &FormN::preparationRequested);
        QSignalSpy refused(&alone, &FormN::anotherTitleRequested);

        Click(&alone, "Command2");

        QCOMPARE(prepared.count(), albumExists ? 0 : 1);
        QCOMPARE(refused.count(), albumExists ? 1 : 0);
        QCOMPARE(recorder->messages.size(), albumExists ? 1 : 0);
        QVERIFY(OpenWindows().isEmpty());
    }

    void loadFollowsTheDesignedTicks() {
        openWith({"a.jpg"});
        QVERIFY(Album.NoThumbnails);
        QVERIFY(Album.UseFileNames);
        QVERIFY(Album.KeepSourceFolder);
        // The thumbnail box is the inverted one: unticked goes with NoThumbnails true and Label2.
        // The other two boxes start ticked, with their flags true.
        QVERIFY(shows("Label2") && !shows("Label3"));
        QVERIFY(shows("Label5") && !shows("Label4"));
        QVERIFY(shows("Label6") && !shows("Label7"));
        QVERIFY(recorder->messages.isEmpty());
    }

    // The flag column holds a pointer into Album, so the test reads the live value after each
    // click and not a copy from when the row was made. The thumbnail box has no row, since it
    // starts unticked, its flag is inverted and a tick starts a scan.
    void optionBoxes_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("tickedLabel");
        QTest::addColumn<QString>("untickedLabel");
        QTest::addColumn<bool*>("flag");
        QTest::newRow("texts from file names") << "Check2"
                                               << "Label5"
                                               << "Label4" << &Album.UseFileNames;
        QTest::newRow("keep the source folder") << "Check3"
                                                << "Label6"
                                                << "Label7" << &Album.KeepSourceFolder;
    }

    void optionBoxes() {
        QFETCH(QString, boxName);
        QFETCH(QString, tickedLabel);
        QFETCH(QString, untickedLabel);
        QFETCH(bool*, flag);
        openWith({"a.jpg"});
        // Both boxes start ticked, so the first click unticks and the second brings the starting
        // state back.
        QTest::mouseClick(box(boxName), Qt::LeftButton);
        QVERIFY(!box(boxName)->isChecked());
        QVERIFY(!*flag);
        QVERIFY(!shows(tickedLabel) && shows(untickedLabel));
        QTest::mouseClick(box(boxName), Qt::LeftButton);
        QVERIFY(box(boxName)->isChecked());
        QVERIFY(*flag);
        QVERIFY(shows(tickedLabel) && !shows(untickedLabel));
    }

    // A click on the wrapped caption, far from the tick mark, ticks too.
    void aClickOnTheCaptionTicks() {
        openWith({"a.jpg"});
        QCheckBox* check = box("Check3");
        QTest::mouseClick(check, Qt::LeftButton, {},
                          QPoint(check->width() - 5, check->height() / 2));
        // Check3 starts ticked, so a click that reaches the box leaves it unticked.
        QVERIFY(!check->isChecked());
    }

    void thumbnailsFound() {
        // Four names go in with b before a. Ticking the box pairs each "-m" file with its photo,
        // which leaves two photos, and the pairs come out in name order, counted from 1.
        openWith({"b-m.jpg", "b.jpg", "a-m.jpg", "a.jpg"});
        QTest::mouseClick(box("Check1"), Qt::LeftButton);
        QVERIFY(box("Check1")->isChecked());
        QVERIFY(shows("Label3") && !shows("Label2"));
        QVERIFY(!Album.NoThumbnails);
        QCOMPARE(Album.PhotoCount, 2);
        QCOMPARE(Album.ThumbPaths[1], folder + "a-m.jpg");
        QCOMPARE(Album.ThumbPaths[2], folder + "b-m.jpg");

        QTest::mouseClick(box("Check1"), Qt::LeftButton);
        QVERIFY(shows("Label2") && !shows("Label3"));
        QVERIFY(Album.NoThumbnails);
    }

    void thumbnailsMissingUntickTheBox() {
        openWith({"a.jpg", "b.jpg", "a-m.jpg"});
        QTest::mouseClick(box("Check1"), Qt::LeftButton);
        // a.jpg and b.jpg are the 2 and a-m.jpg is the 1, as b.jpg has no b-m.jpg. The text is
        // compared whole, double spaces included.
        QCOMPARE(recorder->messageTexts(),
                 QStringList{"Проверьте наличие миниатюр и их соответствие главным изображениям "
                             "в выбранной папке. Найдено:  2 -  1"});
        QVERIFY(!box("Check1")->isChecked());
        QVERIFY(shows("Label2") && !shows("Label3"));
        QVERIFY(Album.NoThumbnails);
    }

    // The label follows the tick before the scan's message shows, so the
    // message stands beside the text it is about.
    void theThumbnailLabelShowsBeforeTheScanSpeaks() {
        openWith({"a.jpg", "b.jpg", "a-m.jpg"});
        QList<bool> thumbnailTextShown;
        // The presenter runs inside the click, while the scan is still waiting for its message to
        // be answered, so it sees the labels as they stand at that moment.
        SetMessagePresenter([&](const MessageRequest&) {
            thumbnailTextShown.append(shows("Label3") && !shows("Label2"));
            return true;
        });
        QTest::mouseClick(box("Check1"), Qt::LeftButton);
        // A single entry means a single message. Once the click returns, the failed scan has
        // unticked the box and Label2 is back.
        QCOMPARE(thumbnailTextShown, QList<bool>{true});
        QVERIFY(shows("Label2") && !shows("Label3"));
    }

    void prepareInTheKeepModeCreatesTheAlbumFolder() {
        openWith({"a.jpg"});
        QTest::mouseClick(Find<QPushButton>(screen, "Command2"), Qt::LeftButton);
        QVERIFY(QFileInfo(folder + "Лето").isDir());
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    void prepareInPlaceCreatesNothing() {
        openWith({"a.jpg"});
        QTest::mouseClick(box("Check3"), Qt::LeftButton);
        // Taken after the box is unticked and right before the button, so a difference can come
        // only from "Подготовить".
        const auto before = Snapshot(root.path());
        QTest::mouseClick(Find<QPushButton>(screen, "Command2"), Qt::LeftButton);
        QCOMPARE(Snapshot(root.path()), before);
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    // A title that cannot name a folder goes back for another one, and
    // nothing is created.
    void aTitleThatNamesNoFolderGoesBack() {
        openWith({"a.jpg"});
        // Changed while the screen is open, so the button has to go by the title Album holds at
        // the click. As a path under the source folder, ".." would lead to the existing root
        // folder.
        Album.AlbumTitle = "..";
        const auto before = Snapshot(root.path());
        QTest::mouseClick(Find<QPushButton>(screen, "Command2"), Qt::LeftButton);
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(Snapshot(root.path()), before);
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        QVERIFY(!screen->isEnabled());
    }

    // The web copies' box starts unticked; in place it is off and says why.
    void webCopiesBox() {
        openWith({"a.jpg"});
        QVERIFY(!box("Check4")->isChecked() && box("Check4")->isEnabled());
        QVERIFY(!Album.WebCopies);
        QVERIFY(shows("Label9") && !shows("Label10"));
        QTest::mouseClick(box("Check4"), Qt::LeftButton);
        QVERIFY(Album.WebCopies);

        // Going in place clears the tick and the flag as well as disabling the box. Returning to
        // the keep mode enables the box again but does not bring the tick back.
        QTest::mouseClick(box("Check3"), Qt::LeftButton);
        QVERIFY(!box("Check4")->isChecked() && !box("Check4")->isEnabled());
        QVERIFY(!Album.WebCopies);
        QVERIFY(!shows("Label9") && shows("Label10"));
        QTest::mouseClick(box("Check3"), Qt::LeftButton);
        QVERIFY(box("Check4")->isEnabled() && !Album.WebCopies);
    }

    // No control of the screen lies over another.
    void controlsDoNotOverlap() {
        openWith({"a.jpg"});
        QList<QWidget*> shown;
        // Direct children have their geometry in the screen's own coordinates, so it can be
        // compared with rect() and with each other. Hidden ones are skipped, as with the label of
        // a pair that is not showing.
        for (QWidget* control : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                shown.append(control);
        }
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY(screen->rect().contains(shown[i]->geometry()));
            // Starting at i + 1 compares each pair once. Controls that merely touch pass, since
            // intersects() needs a shared pixel.
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + " / " + shown[j]->objectName()));
        }
    }

    // Photos that would make a heavy album: "Подготовить" in the keep mode
    // asks once whether to make web copies.
    void webCopiesOffered_data() {
        // photoBytes is the size of one of the two photos: 26 MB each makes 52 and brings the
        // question, 25 MB each makes exactly 50 and does not. The length of answers is also the
        // number of questions expected.
        QTest::addColumn<qint64>("photoBytes");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("ticked");
        // qint64 like the column, because QTest requires the data of a row to have exactly the
        // column's type.
        const qint64 megabyte = 1024 * 1024;
        QTest::newRow("yes") << 26 * megabyte << true << QList<bool>{true} << true;
        QTest::newRow("no") << 26 * megabyte << true << QList<bool>{false} << false;
        QTest::newRow("50 MB at most") << 25 * megabyte << true << QList<bool>{} << false;
        QTest::newRow("in place") << 26 * megabyte << false << QList<bool>{} << false;
    }
    void webCopiesOffered() {
        QFETCH(qint64, photoBytes);
        QFETCH(bool, keep);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, ticked);
        CollectedAlbum(folder, {"a.jpg", "b.jpg"});
        for (const QString& name : {"a.jpg", "b.jpg"})
            QVERIFY(QFile::resize(folder + name, photoBytes));
        // The title is taken, so the screen stays and can be asked again.
        QVERIFY(QDir(folder).mkdir(Album.AlbumTitle));
        WriteBytes(folder + Album.AlbumTitle + "/start.htm", "an album");
        FormN alone(Album);
        if (!keep)
            Click(&alone, "Check3");
        recorder->answers = answers;

        Click(&alone, "Command2");
        // The second click shows that a question once answered, Yes or No, is not put again.
        Click(&alone, "Command2");

        // In the keep rows the taken title brings messages of its own, so only the yes/no ones are
        // counted.
        QList<MessageRequest> questions;
        for (const MessageRequest& message : recorder->messages) {
            if (message.yesNo)
                questions.append(message);
        }
        QCOMPARE(questions.size(), answers.size());
        if (!questions.isEmpty()) {
            QCOMPARE(questions[0].text, "Фотографии займут в альбоме 52 МБ. Уменьшить их для WEB?");
            QCOMPARE(questions[0].escape, EscapeGives::No);
        }
        QCOMPARE(Find<QCheckBox>(&alone, "Check4")->isChecked(), ticked);
        QCOMPARE(Album.WebCopies, ticked);
    }

    // Photos that record where they were taken: "Подготовить" in the keep
    // mode offers web copies, which leave the position out; Yes ticks the box.
    void locationsTold_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("keep, yes") << true << QList<bool>{true} << true;
        QTest::newRow("keep, no") << true << QList<bool>{false} << false;
        QTest::newRow("in place") << false << QList<bool>{} << false;
    }
    void locationsTold() {
        QFETCH(bool, keep);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, ticked);
        CollectedAlbum(folder, {"a.jpg", "b.jpg"});
        // Only b.jpg gets camera metadata, hence the 1 of 2 in the expected text.
        WriteBytes(folder + "b.jpg", WithCameraMetadata(FlatJpeg(2, 32, 24), 1));
        FormN alone(Album);
        if (!keep)
            Click(&alone, "Check3");
        recorder->answers = answers;

        Click(&alone, "Command2");

        // In place no copies can be offered, so the user is told and not asked: one message, with
        // no answer prepared for it.
        QCOMPARE(recorder->messageTexts(),
                 QStringList{keep ? LocationQuestion(1, 2) : LocationInPlaceMessage(1, 2)});
        QCOMPARE(Find<QCheckBox>(&alone, "Check4")->isChecked(), ticked);
        QCOMPARE(Album.WebCopies, ticked);
    }

    // Said No, the user is not asked again when the screen comes back with
    // the same photos; other photos are asked about anew.
    void webCopiesAskedOncePerPhotos() {
        CollectedAlbum(folder, {"a.jpg", "b.jpg", "c.jpg"});
        for (const QString& name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY(QFile::resize(folder + name, 26 * 1024 * 1024));
        QVERIFY(QDir(folder).mkdir(Album.AlbumTitle));
        WriteBytes(folder + Album.AlbumTitle + "/start.htm", "an album");
        // Counts over all messages since init(), so the 2 at the end includes the first question.
        const auto questions = [&] {
            int asked = 0;
            for (const MessageRequest& message : recorder->messages)
                asked += message.yesNo ? 1 : 0;
            return asked;
        };
        recorder->answers = {false, false};
        {
            // The first form is gone before the second is made, so the answer has to be remembered
            // outside the form.
            FormN first(Album);
            Click(&first, "Command2");
        }
        FormN again(Album);
        Click(&again, "Command2");
        QCOMPARE(questions(), 1);

        // One photo fewer: other photos.
        Album.PhotoCount = 2;
        // The two photos left still make 52 MB, over the limit, so the question is due again; with
        // all three it was 78 MB.
        Click(&again, "Command2");
        QCOMPARE(questions(), 2);
        QVERIFY(!Album.WebCopies);
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
