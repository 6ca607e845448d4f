// One whole run through the screens, keeping the source folder and taking the
// texts from the file names, with every byte of the start page and of a photo
// page checked against the lines the album must hold.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "expected_pages.h"
#include "fixtures.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// PageLines decodes the page one byte to one character and insists on CR LF
// after every line, so equal lines mean equal bytes.
const QStringList ExpectedStartPage =
    FileLines(
        StartPageHeader("Лето у моря", "#FFEECC", "Неделя на берегу.\r\nМоре, лодки и маяк.")) +
    StartPageEntry(
        "<br>Вторая<br>",
        R"(<a href=n1.htm><img src=n1.jpg  alt="Вторая" width="150" height="105"></a></td></tr>)") +
    StartPageEntry(
        "<br>Закат над морем<br>",
        R"(<a href=n2.htm><img src=n2.jpg  alt="Закат над морем" width="150" height="105"></a></td></tr>)") +
    StartPageEntry(
        "<br>Маяк<br>",
        R"(<a href=n3.htm><img src=n3.jpg  alt="Маяк" width="150" height="105"></a></td></tr>)") +
    QStringList{StartPageClosing};

// The photo that moved to place 2, with the title and the two-line comment typed for it.
const QStringList ExpectedSecondPage =
    PhotoPageLines("Вторая", "#FFEECC", "Лето у моря</font>", "Закат над морем<br></font>",
                   "Солнце садится\r\nза горизонт<br>&nbsp;</h4>",
                   R"(<img src=n2.jpg height="410" width="600" alt="Закат над морем"> )",
                   {HomeLine, BackLine(1), ForwardLine(3)});

} // namespace

class TestAlbumPages : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardRun> run;

private slots:
    void init() {
        run = std::make_unique<WizardRun>();
        QVERIFY(run->isValid());
    }

    void cleanup() { run.reset(); }

    void keptAlbumWithTextsFromFileNames() {
        const QString& source = run->source;
        WALK(WriteHolidayFolder(source, false));
        const QMap<QString, QByteArray> before = Snapshot(source);
        ShowSelectionScreen();

        WALK(OpenFolder(source));
        WALK(ClickFile(HolidayPhotos[1]));
        QVERIFY(!Find<QLabel>(SelectionScreenIfOpen(), "Image1")->pixmap().isNull());
        WALK(SetUp("Лето у моря"));
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        // The designed ticks: texts from the file names, the folder kept, no thumbnails.
        Click(SettingsScreenIfOpen(), "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        FormP* preparation = PreparationScreenIfOpen();
        QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Закат"));
        Click(preparation, "Command6");
        // The photo and its texts moved to place 2, which is selected now.
        QCOMPARE(Find<QListWidget>(preparation, "List1")->currentRow(), 1);
        QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Закат"));
        QVERIFY(!Find<QLabel>(preparation, "Image1")->pixmap().isNull());
        WALK(TypePhotoTexts("Закат над морем", "Солнце садится\nза горизонт"));
        Click(preparation, "Command3");
        QCOMPARE(OpenWindows(), QStringList({"FormG", "FormP"}));
        WALK(PickColour(QColor(0xFF, 0xEE, 0xCC)));
        WALK(TypeDescription("Неделя на берегу.\nМоре, лодки и маяк."));

        run->recorder.answers = {true};
        const QPointer<FormG> generation = GenerationScreenIfOpen();
        Click(generation, "Command1");

        const QString album = source + "Лето у моря/";
        QCOMPARE(run->recorder.messages.size(), 1);
        QCOMPARE(run->recorder.messages.first().text, QString("Просматривать будем?"));
        QCOMPARE(run->recorder.messages.first().caption, QString("Генерация выполнена"));
        QVERIFY(run->recorder.messages.first().yesNo);
        QCOMPARE(run->recorder.opened, QStringList{album + "start.htm"});
        QVERIFY(generation);
        QCOMPARE(Find<QLabel>(generation, "Label10")->text(),
                 "Ваш альбом в папке: \n" + QDir::toNativeSeparators(album) +
                     "\nДля просмотра выберите файл start.htm");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        QCOMPARE(
            run->recorder.captions,
            QStringList({"Копируется файл изображения:\r\n" + source + HolidayPhotos[1],
                         "Копируется файл изображения:\r\n" + source + HolidayPhotos[0],
                         "Копируется файл изображения:\r\n" + source + HolidayPhotos[2],
                         "Добавка указателя на изображение:  1",
                         "Добавка указателя на изображение:  2",
                         "Добавка указателя на изображение:  3", "Страница для изображения:  1",
                         "Страница для изображения:  2", "Страница для изображения:  3"}));
        QCOMPARE(run->recorder.pauses, QList<int>({300, 300, 300, 200, 200, 200, 300, 300, 300}));

        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), AlbumFileNames(3, false));
        WALK(VerifyAlbumPictures(
            album, {before[HolidayPhotos[1]], before[HolidayPhotos[0]], before[HolidayPhotos[2]]},
            {}));
        QCOMPARE(PageLines(ReadBytes(album + "start.htm")), ExpectedStartPage);
        QCOMPARE(PageLines(ReadBytes(album + "n2.htm")), ExpectedSecondPage);

        // The source folder holds what it held, beside the album.
        QMap<QString, QByteArray> after = Snapshot(source);
        after.removeIf([](const auto& entry) { return entry.key().startsWith("Лето у моря/"); });
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TestAlbumPages)
#include "test_album_pages.moc"
