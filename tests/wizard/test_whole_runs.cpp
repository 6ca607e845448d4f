// Whole runs through the screens in both modes, with thumbnails and without,
// with texts from the file names and typed: a photo moved and its texts
// edited, a colour picked, a description typed, and the question answered.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "fixtures.h"
#include "format/album_pages.h"
#include "page_fixtures.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "state/ordinal_names.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// What a place's page shows: the title and the comment (CR LF between its lines).
struct PlaceTexts {
    QString title;
    QString comment;
};

// One entry per place after the move: place 1 now holds the photo that began second and still
// shows its file name texts. Place 2 is typed in every run, so its entry is the same in both
// lists.
const QList<PlaceTexts> FileNameTexts = {{"Первая", "Лодка"},
                                         {"Закат над морем", "Солнце садится\r\nза горизонт"},
                                         {"Маяк", "На скале"}};
// Place 3 has an empty comment, so a page with a title alone is covered too.
const QList<PlaceTexts> TypedTexts = {{"Лодка", "Утро у причала"},
                                      {"Закат над морем", "Солнце садится\r\nза горизонт"},
                                      {"Маяк", ""}};

} // namespace

// Each data row is one complete run: wholeRun writes the folder and takes a snapshot,
// walkToTheAlbum drives the screens, and the results are then checked against the recorder, the
// files on disk and freshly built pages.
class TestWholeRuns : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardRun> run;
    // Becomes null if the screen is deleted, so wholeRun can test it before reading the label of a
    // screen that is no longer among the open windows.
    QPointer<FormG> generation;

    // From the selection screen's folder list to "Создать" on the generation screen.
    void walkToTheAlbum(bool keep, bool thumbnails, bool fileNames, bool view) {
        ShowSelectionScreen();

        // WALK returns from this helper only, so the caller has to wrap walkToTheAlbum in WALK as
        // well.
        WALK(OpenFolder(run->source));
        WALK(SetUp("Лето у моря"));
        FormN* settings = SettingsScreenIfOpen();
        QVERIFY(settings);
        if (thumbnails) {
            Click(settings, "Check1");
            QVERIFY(Find<QCheckBox>(settings, "Check1")->isChecked());
        }
        // Check2 and Check3 start ticked, so a click turns the option off; Check1 above starts
        // clear and is clicked to turn it on.
        if (!fileNames)
            Click(settings, "Check2");
        if (!keep)
            Click(settings, "Check3");
        Click(settings, "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        // Photo 1 moves down to place 2, and its texts are typed anew there.
        FormP* preparation = PreparationScreenIfOpen();
        // No SelectPlace follows, because the selection moves with the photo and the typing lands
        // on place 2.
        Click(preparation, "Command6");
        WALK(TypePhotoTexts("Закат над морем", "Солнце садится\nза горизонт"));
        QCOMPARE(Find<QLabel>(preparation, "Image2")->pixmap().isNull(), !thumbnails);
        // Place 2 already has its texts, so only places 1 and 3 remain to be filled.
        if (!fileNames) {
            WALK(SelectPlace(1));
            WALK(TypePhotoTexts("Лодка", "Утро у причала"));
            WALK(SelectPlace(3));
            WALK(TypePhotoTexts("Маяк", ""));
        }

        Click(preparation, "Command3");
        WALK(PickColour(QColor(0x20, 0x80, 0xFF)));
        WALK(TypeDescription("Неделя на берегу."));
        // The answer must be queued before the click, since the question is asked while Command1
        // is being handled.
        run->recorder.answers = {view};
        generation = GenerationScreenIfOpen();
        Click(generation, "Command1");
    }

    // Every page as the album format writes it for the title, colour,
    // description and texts that were typed.
    void verifyPages(const QString& album, const QList<PlaceTexts>& texts, bool thumbnails) {
        // Built from the typed values and not from the global Album, so a wrong value left there
        // by the screens shows up as a difference.
        AlbumState expected;
        FillOrdinalNames(expected.OrdinalNames);
        expected.PhotoCount = 3;
        expected.NoThumbnails = !thumbnails;
        expected.AlbumTitle = "Лето у моря";
        expected.AlbumDescription = "Неделя на берегу.";
        expected.BackRed = 0x20;
        expected.BackGreen = 0x80;
        expected.BackBlue = 0xFF;
        // Places count from 1 and the list from 0: place 2 takes texts[1].
        for (qint16 k = 1; k <= 3; ++k) {
            expected.PhotoTitles[k] = texts[k - 1].title;
            expected.PhotoComments[k] = texts[k - 1].comment;
        }
        QCOMPARE(PageLines(ReadBytes(album + "start.htm")),
                 ModelFileLines(StartPage(expected), expected));
        for (qint16 k = 1; k <= 3; ++k)
            QCOMPARE(PageLines(ReadBytes(album + QString("n%1.htm").arg(k))),
                     ModelFileLines(PhotoPage(expected, k), expected));
    }

private slots:
    // The folder is not written here because its contents depend on the row's thumbnails flag.
    void init() {
        run = std::make_unique<WizardRun>();
        QVERIFY(run->isValid());
    }

    void cleanup() { run.reset(); }

    // The four rows cover every pairing of keep and thumbnails, and each of the other two flags
    // takes both values.
    void wholeRun_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<bool>("fileNames");
        QTest::addColumn<bool>("view");
        QTest::newRow("kept, typed texts, viewed") << true << false << false << true;
        QTest::newRow("kept, thumbnails, not viewed") << true << true << false << false;
        QTest::newRow("in place, texts from file names, not viewed")
            << false << false << true << false;
        QTest::newRow("in place, thumbnails, viewed") << false << true << false << true;
    }

    void wholeRun() {
        QFETCH(bool, keep);
        QFETCH(bool, thumbnails);
        QFETCH(bool, fileNames);
        QFETCH(bool, view);
        const QString& source = run->source;
        WALK(WriteHolidayFolder(source, thumbnails));
        // Taken before the walk, because an in-place run leaves no source folder to read
        // afterwards.
        const QMap<QString, QByteArray> before = Snapshot(source);
        WALK(walkToTheAlbum(keep, thumbnails, fileNames, view));

        // A kept folder gets the album inside it; otherwise the album stands beside where the
        // source was, directly under root. source already ends in '/', root.path() does not.
        const QString album = (keep ? source : run->root.path() + "/") + "Лето у моря/";
        QCOMPARE(Album.AlbumFolder, album);
        QStringList messages = {"Просматривать будем?"};
        if (!keep)
            messages << "Вы сделали исходную папку фотоальбомом. Работа программы заканчивается.";
        QCOMPARE(run->recorder.messageTexts(), messages);
        QCOMPARE(run->recorder.messages.first().caption, QString("Генерация выполнена"));
        QStringList opened;
        if (view)
            opened << album + "start.htm";
        QCOMPARE(run->recorder.opened, opened);
        QVERIFY(generation);
        QCOMPARE(Find<QLabel>(generation, "Label10")->text(),
                 "Ваш альбом в папке: \n" + QDir::toNativeSeparators(album) +
                     "\nДля просмотра выберите файл start.htm");
        // A kept run returns to the preparation screen; an in-place run closes everything and ends
        // the program exactly once.
        QCOMPARE(OpenWindows(), keep ? QStringList{"FormP"} : QStringList());
        QCOMPARE(run->ends.ends, keep ? 0 : 1);

        // The photos by their new places; the in-place album keeps the note.
        QStringList files = AlbumFileNames(3, thumbnails);
        if (!keep) {
            files << HolidayNote;
            // The note was appended last, while entryList returns names in order.
            files.sort();
            QVERIFY(!QFileInfo::exists(source));
        }
        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), files);
        // Photo 1 moved down one place, so places 1, 2, 3 hold source photos 1, 0, 2 counted from
        // zero.
        const QList<QByteArray> photos = {before[HolidayPhotos[1]], before[HolidayPhotos[0]],
                                          before[HolidayPhotos[2]]};
        QList<QByteArray> thumbs;
        if (thumbnails) {
            for (int i : {1, 0, 2})
                thumbs << before[ThumbnailName(HolidayPhotos[i])];
        }
        WALK(VerifyAlbumPictures(album, photos, thumbs));
        if (keep) {
            // With the album's own entries removed, equality shows that no source file was
            // changed, added or lost.
            QMap<QString, QByteArray> after = Snapshot(source);
            after.removeIf(
                [](const auto& entry) { return entry.key().startsWith("Лето у моря/"); });
            QCOMPARE(after, before);
        } else {
            QCOMPARE(ReadBytes(album + HolidayNote), before[HolidayNote]);
        }

        verifyPages(album, fileNames ? FileNameTexts : TypedTexts, thumbnails);
    }
};

QTEST_MAIN(TestWholeRuns)
#include "test_whole_runs.moc"
