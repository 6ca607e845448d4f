// Albums made before, opened again through the screens: their texts, order,
// colour and thumbnails come back from the pages as if typed, and «Создать»
// writes the album again in its place, only what changed.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "collect/opened_album.h"
#include "fixtures.h"
#include "page_fixtures.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

const QString Title = "Лето у моря";
// Texts that the format must carry back: a quote and "#" in a title,
// a character outside Windows-1251 and line breaks in a comment, markup
// typed on purpose in the description.
const QString QuotedTitle = R"(Вход "с улицы" #2)";
const QString LongComment = "Кафе «Café»\nна углу";
const QString Description = "<b>Неделя</b> на берегу.\nМоре & маяк.";

const QString OpenQuestion = "В этой папке альбом «Лето у моря». Открыть его для правки?";

// A time no file of a fresh album has: files still bearing it were not written.
const QDateTime Long = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

void AgeFiles(const QString& folder) {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(Long, QFileDevice::FileModificationTime));
    }
}

// The files written or renamed since AgeFiles.
QStringList NewerFiles(const QString& folder) {
    QStringList names;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        if (file.lastModified().toUTC() != Long)
            names << file.fileName();
    }
    return names;
}

} // namespace

class TestOpenedAlbum : public QObject {
    Q_OBJECT

    std::unique_ptr<WizardRun> run;

    // The first album, made through the screens: photo 1 moves to place 2
    // and gets the quoted title and the long comment.
    void makeAlbum(bool keep, bool thumbnails) {
        WALK(WriteHolidayFolder(run->source, thumbnails));
        ShowSelectionScreen();
        WALK(OpenFolder(run->source));
        WALK(SetUp(Title));
        FormN* settings = SettingsScreenIfOpen();
        QVERIFY(settings);
        if (thumbnails)
            Click(settings, "Check1");
        if (!keep)
            Click(settings, "Check3");
        Click(settings, "Command2");
        Click(PreparationScreenIfOpen(), "Command6");
        WALK(TypePhotoTexts(QuotedTitle, LongComment));
        Click(PreparationScreenIfOpen(), "Command3");
        WALK(PickColour(QColor(0x20, 0x80, 0xFF)));
        WALK(TypeDescription(Description));
        run->recorder.answers = {false};
        Click(GenerationScreenIfOpen(), "Command1");
        // The kept folder's run goes on at the preparation screen; it ends here.
        EndProgram();
        QCOMPARE(OpenWindows(), QStringList());
    }

    QString albumFolder(bool keep) const {
        return (keep ? run->source : run->root.path() + "/") + Title + "/";
    }

    // The selection screen anew, the album folder chosen, "Настроить" with
    // the question answered.
    void openAgain(const QString& album, bool open) {
        run->recorder.messages.clear();
        ShowSelectionScreen();
        WALK(OpenFolder(album));
        run->recorder.answers = {open};
        WALK(SetUp("Другое название"));
        QCOMPARE(run->recorder.messageTexts(), QStringList{OpenQuestion});
        QVERIFY(SettingsScreenIfOpen());
    }

    // From the settings screen to «Создать», changing nothing on the way
    // but what `edit` does on the preparation screen.
    void rebuild(const std::function<void()>& edit) {
        Click(SettingsScreenIfOpen(), "Command2");
        QVERIFY(PreparationScreenIfOpen());
        edit();
        Click(PreparationScreenIfOpen(), "Command3");
        run->recorder.answers = {false};
        Click(GenerationScreenIfOpen(), "Command1");
        QCOMPARE(
            run->recorder.messageTexts().last(),
            QString("Вы сделали исходную папку фотоальбомом. Работа программы заканчивается."));
    }

private slots:
    void init() {
        run = std::make_unique<WizardRun>();
        QVERIFY(run->isValid());
    }
    void cleanup() { run.reset(); }

    void unchangedRebuildKeepsEveryByte_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("thumbnails");
        QTest::newRow("kept, no thumbnails") << true << false;
        QTest::newRow("kept, thumbnails") << true << true;
        QTest::newRow("in place, no thumbnails") << false << false;
        QTest::newRow("in place, thumbnails") << false << true;
    }
    void unchangedRebuildKeepsEveryByte() {
        QFETCH(bool, keep);
        QFETCH(bool, thumbnails);
        WALK(makeAlbum(keep, thumbnails));
        const QString album = albumFolder(keep);
        const QMap<QString, QByteArray> before = Snapshot(album);
        WALK(AgeFiles(album));

        WALK(openAgain(album, true));
        // The screens show the album as if it had been typed.
        FormN* settings = SettingsScreenIfOpen();
        QCOMPARE(Find<QCheckBox>(settings, "Check1")->isChecked(), thumbnails);
        QVERIFY(!Find<QCheckBox>(settings, "Check2")->isChecked());
        QVERIFY(!Find<QCheckBox>(settings, "Check3")->isChecked());
        WALK(rebuild([thumbnails] {
            FormP* preparation = PreparationScreenIfOpen();
            // The first album took its texts from the file names, and the
            // ordinal title named the place its photo was moved to.
            QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Первая"));
            WALK(SelectPlace(2));
            QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QuotedTitle);
            QCOMPARE(Find<QPlainTextEdit>(preparation, "Text2")->toPlainText(), LongComment);
        }));

        QCOMPARE(Album.AlbumFolder, album);
        QCOMPARE(Snapshot(album), before);
        // Nothing was written again and nothing renamed.
        QCOMPARE(NewerFiles(album), QStringList());
    }

    // An opened album's title that is the word of its place is the program's:
    // it follows its photo's place; the typed one moves with its photo.
    void openedOrdinalTitleFollowsThePlace() {
        WALK(makeAlbum(false, false));
        WALK(openAgain(albumFolder(false), true));
        Click(SettingsScreenIfOpen(), "Command2");
        FormP* preparation = PreparationScreenIfOpen();
        QVERIFY(preparation);
        Click(preparation, "Command6");
        QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Вторая"));
        WALK(SelectPlace(1));
        QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QuotedTitle);
        WALK(SelectPlace(3));
        QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Маяк"));
    }

    // A comment edited and a photo moved: only the pages that show them are
    // written, and the moved photos change names (a rename keeps a file's time).
    void onlyWhatChangedIsWritten() {
        WALK(makeAlbum(true, true));
        const QString album = albumFolder(true);
        const QMap<QString, QByteArray> before = Snapshot(album);
        WALK(AgeFiles(album));

        WALK(openAgain(album, true));
        WALK(rebuild([] {
            WALK(SelectPlace(3));
            Click(PreparationScreenIfOpen(), "Command5");
            WALK(SelectPlace(1));
            WALK(TypePhotoTexts("Вторая", "Лодка у причала"));
        }));

        QCOMPARE(NewerFiles(album), QStringList({"n1.htm", "n2.htm", "n3.htm", "start.htm"}));
        const QMap<QString, QByteArray> after = Snapshot(album);
        QCOMPARE(after["n2.jpg"], before["n3.jpg"]);
        QCOMPARE(after["n3.jpg"], before["n2.jpg"]);
        QCOMPARE(after["n3-m.jpg"], before["n2-m.jpg"]);
        const AlbumState pages = PagesRead(album, 3, false);
        QCOMPARE(pages.PhotoComments[1], QString("Лодка у причала"));
        QCOMPARE(pages.PhotoTitles[3], QuotedTitle);
        QCOMPARE(pages.PhotoComments[3], QString(LongComment).replace("\n", "\r\n"));
        QCOMPARE(pages.AlbumDescription, QString(Description).replace("\n", "\r\n"));
        QCOMPARE(QColor(pages.BackRed, pages.BackGreen, pages.BackBlue), QColor(0x20, 0x80, 0xFF));
    }

    // No: the folder is a photo folder as any other, its photos in their
    // folder's order, the texts to be typed or taken from the file names.
    void answeredNoIsAPhotoFolder() {
        WALK(makeAlbum(true, false));
        const QString album = albumFolder(true);
        WALK(openAgain(album, false));
        FormN* settings = SettingsScreenIfOpen();
        QVERIFY(Find<QCheckBox>(settings, "Check2")->isChecked());
        QVERIFY(Find<QCheckBox>(settings, "Check3")->isChecked());
        QVERIFY(!Album.OpenedAlbum);
        QCOMPARE(Album.AlbumTitle, QString("Другое название"));
        QCOMPARE(Album.PhotoCount, 3);
        QCOMPARE(Album.ImagePaths[1], album + "n1.jpg");
    }

    // A photo removed by hand: the album is offered without it, the others
    // in their order with their texts; No takes the folder as photos. The
    // old last page, which nothing links to any more, goes with the album
    // written again, unless it was changed after it was read: then it is a
    // file of the user's and stays.
    void aMissingPhotoIsLeftOut_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QByteArray>("lastPageMeanwhile");
        QTest::newRow("Да") << true << QByteArray();
        QTest::newRow("Да, the last page edited meanwhile") << true << QByteArray("Мои заметки");
        QTest::newRow("Да, the last page written again as it was") << true << QByteArray("same");
        QTest::newRow("Нет") << false << QByteArray();
    }
    void aMissingPhotoIsLeftOut() {
        QFETCH(bool, open);
        QFETCH(QByteArray, lastPageMeanwhile);
        WALK(makeAlbum(false, false));
        const QString album = albumFolder(false);
        const QByteArray third = ReadBytes(album + "n3.jpg");
        QVERIFY(QFile::remove(album + "n2.jpg"));

        run->recorder.messages.clear();
        ShowSelectionScreen();
        WALK(OpenFolder(album));
        run->recorder.answers = {open};
        WALK(SetUp("Другое название"));
        QCOMPARE(run->recorder.messageTexts(),
                 QStringList{"В этой папке альбом «Лето у моря», но файла n2.jpg в ней нет: "
                             "видимо, его удалили вручную. Открыть альбом для правки без этой "
                             "фотографии? Её название и комментарий пропадут, остальные "
                             "фотографии останутся в прежнем порядке."});
        QCOMPARE(run->recorder.messages.first().escape, EscapeGives::No);
        QCOMPARE(Album.OpenedAlbum, open);
        if (!open) {
            QCOMPARE(Album.PhotoCount, 2);
            QCOMPARE(Album.AlbumTitle, QString("Другое название"));
            return;
        }
        QCOMPARE(Album.PhotoCount, 2);
        QByteArray lastPage = ReadBytes(album + "n3.htm");
        if (lastPageMeanwhile != "same" && !lastPageMeanwhile.isEmpty())
            lastPage = lastPageMeanwhile;
        WALK(rebuild([&] {
            if (!lastPageMeanwhile.isEmpty())
                WriteBytes(album + "n3.htm", lastPage);
            FormP* preparation = PreparationScreenIfOpen();
            QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Первая"));
            WALK(SelectPlace(2));
            QCOMPARE(Find<QLineEdit>(preparation, "Text1")->text(), QString("Маяк"));
            QCOMPARE(Find<QPlainTextEdit>(preparation, "Text2")->toPlainText(),
                     QString("На скале"));
        }));
        QCOMPARE(ReadBytes(album + "n2.jpg"), third);
        QVERIFY(!QFile::exists(album + "n3.jpg"));
        if (lastPageMeanwhile.isEmpty())
            QVERIFY(!QFile::exists(album + "n3.htm"));
        else
            QCOMPARE(ReadBytes(album + "n3.htm"), lastPage);
        const std::optional<FoundAlbum> again = FindAlbum(album);
        QVERIFY(again);
        QCOMPARE(again->unreadable, QString());
        QCOMPARE(again->pages.PhotoCount, 2);
        QCOMPARE(again->pages.PhotoTitles[2], QString("Маяк"));
    }

    // A page changed or a photo removed by hand: the album is not offered,
    // and the message names the file and what became of it; a start page of
    // another program is no album at all.
    void anAlbumThatDoesNotReadIsNotOffered_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        const QString named = "В этой папке альбом, сделанный программой KADRIX, но файл %1 не "
                              "такой, каким его записала программа: видимо, его изменили "
                              "вручную. Открыть альбом для правки нельзя; папка будет взята как "
                              "папка с фотографиями.";
        QTest::newRow("a photo page edited")
            << "n2.htm" << QByteArray("<TR>\r\n") << QByteArray("<TR class=x>\r\n")
            << named.arg("n2.htm");
        QTest::newRow("the start page edited")
            << "start.htm" << QByteArray("</head>") << QByteArray("<style></style></head>")
            << named.arg("start.htm");
        QTest::newRow("a photo page gone")
            << "n3.htm" << QByteArray() << QByteArray()
            << QString("В этой папке альбом, сделанный программой KADRIX, но файла n3.htm в ней "
                       "нет: видимо, его удалили или переименовали. Открыть альбом для правки "
                       "нельзя; папка будет взята как папка с фотографиями.");
        // A page crafted to make its reading long: one entry repeated
        // before the album's own, more and less than a page of the format
        // ever holds.
        const QByteArray entryLine = R"(<tr><td width="167" height="90">)";
        const QByteArray entry = entryLine + "\r\n<CENTER><h4>\r\n<br>Photo<br>\r\n"
                                             "<a href=n1.htm><img src=n1.jpg  alt=\"Photo\" "
                                             "width=\"150\" height=\"105\"></a></td></tr>\r\n \r\n";
        for (int times : {10000, 2000})
            QTest::addRow("one entry %d times on the start page", times)
                << "start.htm" << entryLine << entry.repeated(times) + entryLine
                << named.arg("start.htm");
        QTest::newRow("another program's start page")
            << "start.htm" << QByteArray("KADRIX") << QByteArray("Other") << QString();
    }
    void anAlbumThatDoesNotReadIsNotOffered() {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        WALK(makeAlbum(true, false));
        const QString album = albumFolder(true);
        if (from.isEmpty()) {
            QVERIFY(QFile::remove(album + file));
        } else {
            QByteArray bytes = ReadBytes(album + file);
            QVERIFY(bytes.contains(from));
            WriteBytes(album + file, bytes.replace(from, to));
        }

        run->recorder.messages.clear();
        ShowSelectionScreen();
        WALK(OpenFolder(album));
        WALK(SetUp("Другое название"));
        QCOMPARE(run->recorder.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(SettingsScreenIfOpen());
        QVERIFY(!Album.OpenedAlbum);
        QCOMPARE(Album.AlbumTitle, QString("Другое название"));
    }
};

QTEST_MAIN(TestOpenedAlbum)
#include "test_opened_album.moc"
