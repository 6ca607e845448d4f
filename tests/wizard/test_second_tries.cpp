// Runs that go through a screen twice: a title whose album already exists
// sends the user back for another one, and a kept source folder is built
// into an album a second time after more changes.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "expected_messages.h"
#include "fixtures.h"
#include "page_fixtures.h"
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
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>

class TestSecondTries : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardRun> run;

    // The selection screen's walk to the holiday folder under the title.
    void chooseAndSetUp(const QString& title) {
        WALK(OpenFolder(run->source));
        WALK(SetUp(title));
    }

private slots:
    void init() {
        run = std::make_unique<WizardRun>();
        QVERIFY(run->isValid());
        WALK(WriteHolidayFolder(run->source, false));
        ShowSelectionScreen();
    }

    void cleanup() { run.reset(); }

    // The settings screen waits behind the new selection screen with its
    // ticks, and the album is built under the second title; the existing
    // album stays as it was.
    void anExistingAlbumAsksForAnotherTitle() {
        const QString& source = run->source;
        QVERIFY(QDir(source).mkdir("Лето у моря"));
        WriteBytes(source + "Лето у моря/start.htm", "<html>прошлый альбом</html>\r\n");
        const QMap<QString, QByteArray> before = Snapshot(source);

        WALK(chooseAndSetUp("Лето у моря"));
        const QPointer<FormN> settings = SettingsScreenIfOpen();
        QVERIFY(settings);
        Click(settings, "Check2");
        Click(settings, "Command2");
        QCOMPARE(run->recorder.messageTexts(), QStringList{AlbumExistsMessage});
        QCOMPARE(run->recorder.messages.first().caption, QString("KADRIX"));
        QCOMPARE(OpenWindows(), QStringList({"FormN", "FormV"}));
        // The selection screen comes back with the folder and the title chosen.
        QCOMPARE(Find<QLineEdit>(SelectionScreenIfOpen(), "Text2")->text(), QString("Лето у моря"));
        QCOMPARE(Find<QLineEdit>(SelectionScreenIfOpen(), "Text1")->text(),
                 QDir::toNativeSeparators(source));
        QCOMPARE(Snapshot(source), before);

        WALK(chooseAndSetUp("Осень у моря"));
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        QCOMPARE(SettingsScreenIfOpen(), settings.data());
        QVERIFY(!Find<QCheckBox>(settings, "Check2")->isChecked());
        Click(settings, "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        // Texts are typed on this album: the boxes start empty.
        QCOMPARE(Find<QLineEdit>(PreparationScreenIfOpen(), "Text1")->text(), QString());
        WALK(TypePhotoTexts("Закат", "Солнце садится"));
        Click(PreparationScreenIfOpen(), "Command3");
        run->recorder.answers = {true};
        Click(GenerationScreenIfOpen(), "Command1");

        const QString album = source + "Осень у моря/";
        QCOMPARE(run->recorder.opened, QStringList{album + "start.htm"});
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), AlbumFileNames(3, false));
        const AlbumState pages = PagesRead(album, 3, true);
        QCOMPARE(pages.AlbumTitle, QString("Осень у моря"));
        QCOMPARE(pages.PhotoTitles[1], QString("Закат"));
        QCOMPARE(pages.PhotoTitles[2], QString());
        QMap<QString, QByteArray> after = Snapshot(source);
        after.removeIf([](const auto& entry) { return entry.key().startsWith("Осень у моря/"); });
        QCOMPARE(after, before);
    }

    // The second build keeps the colour chosen for the first, as the bars
    // show, and uses the order and texts changed since the first one.
    void aKeptFolderIsBuiltTwice() {
        const QString& source = run->source;
        const QMap<QString, QByteArray> photos = Snapshot(source);
        WALK(chooseAndSetUp("Лето у моря"));
        Click(SettingsScreenIfOpen(), "Command2");
        Click(PreparationScreenIfOpen(), "Command3");
        WALK(PickColour(QColor(0xFF, 0xEE, 0xCC)));
        WALK(TypeDescription("Неделя на берегу."));
        run->recorder.answers = {false};
        Click(GenerationScreenIfOpen(), "Command1");
        QVERIFY(run->recorder.opened.isEmpty());
        QCOMPARE(OpenWindows(), QStringList{"FormP"});
        const QString album = source + "Лето у моря/";
        const AlbumState first = PagesRead(album, 3, true);
        QCOMPARE(QColor(first.BackRed, first.BackGreen, first.BackBlue), QColor(0xFF, 0xEE, 0xCC));

        // The lighthouse moves up to place 2 and gets new texts.
        WALK(SelectPlace(3));
        Click(PreparationScreenIfOpen(), "Command5");
        WALK(TypePhotoTexts("Маяк на скале", "Вечер"));
        Click(PreparationScreenIfOpen(), "Command3");
        FormG* generation = GenerationScreenIfOpen();
        QVERIFY(generation);
        QCOMPARE(Find<QScrollBar>(generation, "VScroll1")->value(), 0);
        QCOMPARE(Find<QScrollBar>(generation, "VScroll2")->value(), 0x11);
        QCOMPARE(Find<QScrollBar>(generation, "VScroll3")->value(), 0x33);
        QCOMPARE(generation->palette().color(QPalette::Window), QColor(0xFF, 0xEE, 0xCC));
        QCOMPARE(Find<QLabel>(generation, "Label5")->text(), QString("Маяк на скале"));
        QCOMPARE(Find<QPlainTextEdit>(generation, "Text1")->toPlainText(),
                 QString("Неделя на берегу."));
        QCOMPARE(Find<QLabel>(generation, "Label10")->text(), QString());
        run->recorder.answers = {true};
        Click(generation, "Command1");

        QCOMPARE(run->recorder.opened, QStringList{album + "start.htm"});
        QCOMPARE(run->recorder.messageTexts(),
                 QStringList({"Просматривать будем?", "Просматривать будем?"}));
        QCOMPARE(run->recorder.captions.size(), 2 * 9);
        // The copies follow the new order; the page captions repeat the first build's.
        QStringList copies;
        for (int i : {0, 2, 1})
            copies << "Копируется файл изображения:\r\n" +
                          QDir::toNativeSeparators(source + HolidayPhotos[i]);
        QCOMPARE(run->recorder.captions.mid(9, 3), copies);
        QCOMPARE(run->recorder.captions.mid(12), run->recorder.captions.mid(3, 6));
        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), AlbumFileNames(3, false));
        WALK(VerifyAlbumPictures(
            album, {photos[HolidayPhotos[0]], photos[HolidayPhotos[2]], photos[HolidayPhotos[1]]},
            {}));
        // Every page carries the colour chosen before.
        const AlbumState second = PagesRead(album, 3, true);
        QCOMPARE(QColor(second.BackRed, second.BackGreen, second.BackBlue),
                 QColor(0xFF, 0xEE, 0xCC));
        QCOMPARE(second.AlbumDescription, QString("Неделя на берегу."));
        QCOMPARE(second.PhotoTitles[2], QString("Маяк на скале"));
        QCOMPARE(second.PhotoComments[2], QString("Вечер"));
        QCOMPARE(second.PhotoTitles[3], QString("Третья"));
    }
};

QTEST_MAIN(TestSecondTries)
#include "test_second_tries.moc"
