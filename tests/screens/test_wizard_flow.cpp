// Which screens are open after each step of the wizard.
#include "screen_fixture.h"

#include "expected_messages.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/about_box.h"
#include "screens/folder_list.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestWizardFlow : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString photos;
    std::unique_ptr<PlatformRecorder> recorder;

    // The selection screen's walk: the folder, the title, "Настроить".
    void setUp(const QString& title) {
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
        for (const char* name : {"a.jpg", "b.jpg", "a-m.jpg", "b-m.jpg"})
            WriteJpeg(photos + "/" + name);
        QVERIFY(QDir::setCurrent(root.path()));
        recorder = std::make_unique<PlatformRecorder>();
        ResetAlbumState();
        ShowSelectionScreen();
    }

    void cleanup() {
        CloseAllScreens();
        recorder.reset();
        QVERIFY(QDir(photos).removeRecursively());
    }

    void startUpShowsTheSelectionScreenOnly() { QCOMPARE(OpenWindows(), QStringList{"FormV"}); }

    void setUpOpensTheSettingsAndClosesTheSelection() {
        setUp("Лето");
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(Album.AlbumTitle, QString("Лето"));
        // The two thumbnails belong to the two photos.
        QCOMPARE(Album.PhotoCount, 2);
    }

    void setUpWithoutPhotosStays() {
        Click(SelectionScreenIfOpen(), "Command2");
        QCOMPARE(recorder->messageTexts(), QStringList{"В выбранной папке нет файлов изображений"});
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
    }

    void chooseLoadsTheSelectionAnew() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command1");
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
        FormV* selection = SelectionScreenIfOpen();
        QCOMPARE(Find<QLineEdit>(selection, "Text2")->text(), QString("Мой фотоальбом"));
        QCOMPARE(Find<QLineEdit>(selection, "Text1")->text(), QString("Папка пока не выбрана"));
        QCOMPARE(Album.PhotoCount, 0);
        QCOMPARE(Album.AlbumTitle, QString("Лето"));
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
        Click(settings, "Check2");
        QVERIFY(!Album.UseFileNames);
        Click(settings, "Command2");
        QCOMPARE(recorder->messageTexts(), QStringList{AlbumExistsMessage});
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        QVERIFY(!settings->isEnabled());
        QCOMPARE(Find<QLineEdit>(SelectionScreenIfOpen(), "Text2")->text(),
                 QString("Мой фотоальбом"));

        setUp("Осень");
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(SettingsScreenIfOpen(), settings);
        QVERIFY(settings->isEnabled());
        QVERIFY(!Find<QCheckBox>(settings, "Check2")->isChecked());
        QVERIFY(Find<QLabel>(settings, "Label4")->isVisible());
        QVERIFY(!Album.UseFileNames);
        QCOMPARE(Album.SourceFolder, photos + "/");
        QCOMPARE(Album.PhotoCount, 2);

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
        setUp("Осень");
        QVERIFY(Find<QCheckBox>(settings, "Check1")->isChecked());
        QVERIFY(!Album.NoThumbnails);
        QCOMPARE(Album.PhotoCount, 2);
        QCOMPARE(Album.ImagePaths[1], photos + "/a.jpg");
        QCOMPARE(Album.ThumbPaths[1], photos + "/a-m.jpg");
    }

    // Going back for another title in the in-place mode must not leave the
    // reset flag of the selection screen behind the unticked box.
    void theSettingsComeBackInTheInPlaceMode() {
        setUp("a/b");
        FormN* settings = SettingsScreenIfOpen();
        Click(settings, "Check3");
        Click(settings, "Command2");
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        QVERIFY(Album.KeepSourceFolder);
        setUp("Осень");
        QVERIFY(!Album.KeepSourceFolder);
        QVERIFY(Find<QLabel>(settings, "Label7")->isVisible());
    }

    void closingTheSelectionClosesTheWaitingSettings() {
        MakeExistingAlbum();
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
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
        QCOMPARE(PreparationScreenIfOpen()->focusWidget(), list);
    }

    void generationOpensBesideThePreparation() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command3");
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
        GenerationScreenIfOpen()->close();
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
    }

    // Each new screen opens where the one before it stood, so the wizard does
    // not hop across the desktop.
    void eachScreenOpensWhereThePreviousStood() {
        SelectionScreenIfOpen()->move(140, 90);
        setUp("Лето");
        FormN* settings = SettingsScreenIfOpen();
        QCOMPARE(settings->pos(), QPoint(140, 90));
        settings->move(160, 100);
        Click(settings, "Command2");
        QCOMPARE(PreparationScreenIfOpen()->pos(), QPoint(160, 100));
        PreparationScreenIfOpen()->move(180, 110);
        Click(PreparationScreenIfOpen(), "Command3");
        QCOMPARE(GenerationScreenIfOpen()->pos(), QPoint(180, 110));
    }

    void theWayBackOpensWhereTheSettingsStood() {
        setUp("Лето");
        SettingsScreenIfOpen()->move(170, 60);
        Click(SettingsScreenIfOpen(), "Command1");
        QCOMPARE(SelectionScreenIfOpen()->pos(), QPoint(170, 60));
    }

    // The waiting settings screen comes back where the new selection screen stood.
    void anotherTitleStaysInPlace() {
        MakeExistingAlbum();
        setUp("Лето");
        SettingsScreenIfOpen()->move(200, 80);
        Click(SettingsScreenIfOpen(), "Command2");
        QCOMPARE(SelectionScreenIfOpen()->pos(), QPoint(200, 80));
        SelectionScreenIfOpen()->move(210, 85);
        setUp("Осень");
        QCOMPARE(SettingsScreenIfOpen()->pos(), QPoint(210, 85));
    }

    // The about box opens over the selection screen but is no child of it: it
    // stays open when that screen closes.
    void theAboutBoxIsAWindowOfItsOwn() {
        FormV* selection = SelectionScreenIfOpen();
        selection->move(100, 70);
        Click(selection, "Command1");
        AboutBox* about = AboutBoxIfOpen();
        QVERIFY(about);
        QVERIFY(!about->parentWidget());
        const QPoint offset = about->frameGeometry().center() - selection->frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
        setUp("Лето");
        QCOMPARE(OpenWindows(), QStringList({"FormN", "frmAbout"}));
        QCOMPARE(AboutBoxIfOpen(), about);
    }

    void preparationRefusesTheWayBack() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command1");
        QVERIFY(recorder->messages.isEmpty());
        Click(PreparationScreenIfOpen(), "Command2");
        QCOMPARE(recorder->messageTexts(),
                 QStringList{"К настройкам вернуться нельзя,\r\n так как выполнена заготовка "
                             "альбома.\r\n Если что то не устраивает, \r\n просто выйдите из "
                             "программы и запустите ее снова"});
        QCOMPARE(recorder->messages.first().caption, QString("KADRIX"));
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
    }

    void preparationExitEndsTheProgram() {
        setUp("Лето");
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command3");
        ProgramEndCounter counter;
        Click(PreparationScreenIfOpen(), "Command4");
        QCOMPARE(counter.ends, 1);
        QVERIFY(OpenWindows().isEmpty());
        // The album folder made by the settings screen stays.
        QVERIFY(QFileInfo(photos + "/Лето").isDir());
    }
};

QTEST_MAIN(TestWizardFlow)
#include "test_wizard_flow.moc"
