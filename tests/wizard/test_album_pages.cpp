// One whole run through the screens, keeping the source folder and taking the
// texts from the file names, with every byte of the start page and of a photo
// page checked against the lines the album must hold.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "fixtures.h"
#include "format/album_pages.h"
#include "page_fixtures.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "state/ordinal_names.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// The album that the run types: the photo that moved to place 2 got a new
// title and a two-line comment, the others keep the texts of their file names.
AlbumState ExpectedAlbum() {
    AlbumState album;
    FillOrdinalNames(album.OrdinalNames);
    album.PhotoCount = 3;
    album.NoThumbnails = true;
    album.AlbumTitle = "Лето у моря";
    album.AlbumDescription = "Неделя на берегу.\r\nМоре, лодки и маяк.";
    album.BackRed = 0xFF;
    album.BackGreen = 0xEE;
    album.BackBlue = 0xCC;
    album.PhotoTitles = {"", "Первая", "Закат над морем", "Маяк"};
    album.PhotoComments = {"", "Лодка", "Солнце садится\r\nза горизонт", "На скале"};
    return album;
}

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
            QStringList({"Копируется файл изображения:\r\n" +
                             QDir::toNativeSeparators(source + HolidayPhotos[1]),
                         "Копируется файл изображения:\r\n" +
                             QDir::toNativeSeparators(source + HolidayPhotos[0]),
                         "Копируется файл изображения:\r\n" +
                             QDir::toNativeSeparators(source + HolidayPhotos[2]),
                         "Добавка указателя на изображение:  1",
                         "Добавка указателя на изображение:  2",
                         "Добавка указателя на изображение:  3", "Страница для изображения:  1",
                         "Страница для изображения:  2", "Страница для изображения:  3"}));
        QCOMPARE(run->recorder.pauses, QList<int>({300, 300, 300, 200, 200, 200, 300, 300, 300}));

        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), AlbumFileNames(3, false));
        WALK(VerifyAlbumPictures(
            album, {before[HolidayPhotos[1]], before[HolidayPhotos[0]], before[HolidayPhotos[2]]},
            {}));
        // PageLines decodes the page one byte to one character and insists on
        // CR LF after every line, so equal lines mean equal bytes.
        const AlbumState expected = ExpectedAlbum();
        QCOMPARE(PageLines(ReadBytes(album + "start.htm")),
                 ModelFileLines(StartPage(expected), expected));
        for (qint16 k = 1; k <= 3; ++k)
            QCOMPARE(PageLines(ReadBytes(album + QString("n%1.htm").arg(k))),
                     ModelFileLines(PhotoPage(expected, k), expected));

        // The source folder holds what it held, beside the album.
        QMap<QString, QByteArray> after = Snapshot(source);
        after.removeIf([](const auto& entry) { return entry.key().startsWith("Лето у моря/"); });
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TestAlbumPages)
#include "test_album_pages.moc"
