// One whole run through the screens, keeping the source folder and taking the
// texts from the file names, with every byte of the start page and of a photo
// page checked against the lines the album must hold.
#include "holiday_folder.h"
#include "wizard_run.h"
#include "wizard_walk.h"

#include "fixtures.h"
#include "generate/site_address.h"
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

const QString SiteAddress = AuthorSiteAddress();

// PageLines decodes the page one byte to one character and insists on CR LF
// after every line, so equal lines mean equal bytes.
const QStringList ExpectedStartPage = {
    R"(<html>)",
    R"(<head>)",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)",
    R"(<title>Лето у моря</title>)",
    R"(</head>)",
    R"(<body bgcolor="#FFEECC" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)",
    R"( )",
    R"(<table border="1" width="100%" id="table1" height="525">)",
    R"(<td width="167" height="50">)",
    R"(<CENTER><h2> <font color="#008000">Список <i></font></h2>)",
    R"(</td>)",
    R"( )",
    R"(<td rowspan="21" align="left" valign="top">)",
    R"(<table border="1" width="100%" id="table1" height="385">)",
    R"(<tr><td><p align="center">)",
    R"(<b><font size="6" color="#008000">Лето у моря<br><br>)",
    R"(</font><i><font color="#0000FF" size="4">Фотоальбом</font></i></b><br><br>)",
    R"(<b><font color="#800080"> &nbsp;&nbsp;Краткая справка<br><br></font></b>)",
    R"( )",
    R"(<font color="#008000"><b>)",
    R"(<span style="font-size: 12.0pt; font-family: Courier">)",
    R"(Неделя на берегу.)",
    R"(Море, лодки и маяк.)",
    R"(</span><br><br><br><br>&nbsp;</b></font></td></tr>)",
    R"( )",
    R"(<tr><td align="left" valign="top" height="80"><p align="center"><font color="#800080">)",
    R"( )",
    R"(<b>)",
    R"(<font size="3">)",
    R"(<br> Материалы фотоальбома могут быть использованы только с разрешения его автора. <b>)",
    R"(</font> &nbsp;</td></tr>)",
    R"(</table>)",
    R"(<p align="center">)",
    R"( Страница сгенерирована программой KADRIX.<br>&nbsp;&nbsp;)",
    R"(<a href=")" + SiteAddress + R"(">Сайт автора программы</a></b><br>)",
    R"(<p><font color="#FF0000"><b><font size="4">&nbsp;&nbsp;&nbsp;&nbsp;</font></b></font></td></tr>)",
    R"(<tr><td width="167" height="90">)",
    R"(<CENTER><h4>)",
    R"(<br>Вторая<br>)",
    R"(<a href=n1.htm><img src=n1.jpg  alt="Вторая" width="150" height="105"></a></td></tr>)",
    R"( )",
    R"(<tr><td width="167" height="90">)",
    R"(<CENTER><h4>)",
    R"(<br>Закат над морем<br>)",
    R"(<a href=n2.htm><img src=n2.jpg  alt="Закат над морем" width="150" height="105"></a></td></tr>)",
    R"( )",
    R"(<tr><td width="167" height="90">)",
    R"(<CENTER><h4>)",
    R"(<br>Маяк<br>)",
    R"(<a href=n3.htm><img src=n3.jpg  alt="Маяк" width="150" height="105"></a></td></tr>)",
    R"( )",
    R"(</table></body></html>)",
};

// The photo that moved to place 2, with the title and the two-line comment typed for it.
const QStringList ExpectedSecondPage = {
    R"(<html><head>)",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)",
    R"(<title>)",
    R"(Вторая)",
    R"(</title></head>)",
    R"(<body bgcolor="#FFEECC" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)",
    R"(<TABLE BORDER=1  height="7%"width="100%" >)",
    R"(<TR><TD  width="803">)",
    R"(<H3 align="center"> <font color="#800000">)",
    R"(Лето у моря</font>)",
    R"( )",
    R"(</TD> </TABLE>)",
    R"( )",
    R"(<TABLE BORDER=1  height="90%"width="100%" >)",
    R"(<TR>)",
    R"(<TD  width="167" valign="top"height="289"> )",
    R"(<H3 align="center"><font color="#000080">)",
    R"(Закат над морем<br></font>)",
    R"(<h4 align="center" >)",
    R"(Солнце садится)",
    R"(за горизонт<br>&nbsp;</h4>)",
    R"(</H3>)",
    R"(<br><br>&nbsp;</TD> <TD rowspan="2" align="center">)",
    R"(<img src=n2.jpg height="410" width="600" alt="Закат над морем"> )",
    R"(</TD> </TR>)",
    R"(<TR><TD  width="167"align="center"> )",
    R"(<a href="start.htm"><img SRC="ish-bt.gif"BORDER="0" alt="На исходную"></a><br>)",
    R"(<a href="n1.htm"><img SRC="back-bt.gif"BORDER="0"alt="Назад"></a>)",
    R"(<a href="n3.htm"><img SRC="for-bt.gif"BORDER="0" alt="Вперед"></a>)",
    R"( )",
    R"(</TD></TR></TABLE>)",
    R"( )",
    R"(</body></html>)",
};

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
        WALK(ClickFile("Лодка.jpg"));
        QVERIFY(!Find<QLabel>(OpenSelectionScreen(), "Image1")->pixmap().isNull());
        WALK(SetUp("Лето у моря"));
        QCOMPARE(OpenWindows(), QStringList{"FormN"});
        // The designed ticks: texts from the file names, the folder kept, no thumbnails.
        Click(OpenSettingsScreen(), "Command2");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        FormP* preparation = OpenPreparationScreen();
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
        const QPointer<FormG> generation = OpenGenerationScreen();
        Click(generation, "Command1");

        const QString album = source + "Лето у моря/";
        QCOMPARE(run->recorder.messages.size(), 1);
        QCOMPARE(run->recorder.messages.first().text, QString("Просматривать будем?"));
        QCOMPARE(run->recorder.messages.first().caption, QString("Генерация выполнена"));
        QVERIFY(run->recorder.messages.first().yesNo);
        QCOMPARE(run->recorder.opened, QStringList{album + "start.htm"});
        QVERIFY(generation);
        QCOMPARE(Find<QLabel>(generation, "Label10")->text(),
                 "Ваш альбом в папке: \n" + QDir::toNativeSeparators(source) +
                     "\nДля просмотра выберите файл start.htm");
        QCOMPARE(OpenWindows(), QStringList{"FormP"});

        QCOMPARE(
            run->recorder.captions,
            QStringList({"Копируется файл изображения:\r\n" + source + "Лодка.jpg",
                         "Копируется файл изображения:\r\n" + source + "Закат#Солнце садится.jpg",
                         "Копируется файл изображения:\r\n" + source + "Маяк#На скале.jpg",
                         "Добавка указателя на изображение:  1",
                         "Добавка указателя на изображение:  2",
                         "Добавка указателя на изображение:  3", "Страница для изображения:  1",
                         "Страница для изображения:  2", "Страница для изображения:  3"}));
        QCOMPARE(run->recorder.pauses, QList<int>({300, 300, 300, 200, 200, 200, 300, 300, 300}));

        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), AlbumFileNames(3, false));
        WALK(VerifyAlbumPictures(
            album,
            {before["Лодка.jpg"], before["Закат#Солнце садится.jpg"], before["Маяк#На скале.jpg"]},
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
