#include "fixtures.h"
#include "generate/site_address.h"
#include "generate/start_page.h"
#include "page_capture.h"
#include "state/album_state.h"

#include <QTest>

namespace {

// The lines before the first entry with the album's values filled in; the
// rest stands as the page is defined, every blank included.
QStringList Header(const QString& title, const QString& colour, const QString& description) {
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral(
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral(R"(<body bgcolor=")") + colour +
            QStringLiteral(
                R"(" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)"),
        QStringLiteral(" "),
        QStringLiteral(R"(<table border="1" width="100%" id="table1" height="525">)"),
        QStringLiteral(R"(<td width="167" height="50">)"),
        QStringLiteral(R"(<CENTER><h2> <font color="#008000">Список <i></font></h2>)"),
        QStringLiteral("</td>"),
        QStringLiteral(" "),
        QStringLiteral(R"(<td rowspan="21" align="left" valign="top">)"),
        QStringLiteral(R"(<table border="1" width="100%" id="table1" height="385">)"),
        QStringLiteral(R"(<tr><td><p align="center">)"),
        QStringLiteral(R"(<b><font size="6" color="#008000">)") + title +
            QStringLiteral("<br><br>"),
        QStringLiteral(
            R"(</font><i><font color="#0000FF" size="4">Фотоальбом</font></i></b><br><br>)"),
        QStringLiteral(
            R"(<b><font color="#800080"> &nbsp;&nbsp;Краткая справка<br><br></font></b>)"),
        QStringLiteral(" "),
        QStringLiteral(R"(<font color="#008000"><b>)"),
        QStringLiteral(R"(<span style="font-size: 12.0pt; font-family: Courier">)"),
        description,
        QStringLiteral("</span><br><br><br><br>&nbsp;</b></font></td></tr>"),
        QStringLiteral(" "),
        QStringLiteral(
            R"(<tr><td align="left" valign="top" height="80"><p align="center"><font color="#800080">)"),
        QStringLiteral(" "),
        QStringLiteral("<b>"),
        QStringLiteral(R"(<font size="3">)"),
        QStringLiteral("<br> Материалы фотоальбома могут быть использованы только с разрешения его "
                       "автора. <b>"),
        QStringLiteral("</font> &nbsp;</td></tr>"),
        QStringLiteral("</table>"),
        QStringLiteral(R"(<p align="center">)"),
        QStringLiteral(" Страница сгенерирована программой KADRIX.<br>&nbsp;&nbsp;"),
        QStringLiteral(R"(<a href=")") + AuthorSiteAddress() +
            QStringLiteral(R"(">Сайт автора программы</a></b><br>)"),
        QStringLiteral(
            R"(<p><font color="#FF0000"><b><font size="4">&nbsp;&nbsp;&nbsp;&nbsp;</font></b></font></td></tr>)"),
    };
}

const QString Closing = QStringLiteral("</table></body></html>");

QStringList Entry(const QString& titleLine, const QString& linkLine) {
    return {QStringLiteral(R"(<tr><td width="167" height="90">)"), QStringLiteral("<CENTER><h4>"),
            titleLine, linkLine, QStringLiteral(" ")};
}

} // namespace

class TestStartPage : public QObject {
    Q_OBJECT
private slots:
    void writesTheWholePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("no photos")
            << 0 << true << QList<int>{255, 255, 255} << QStringLiteral("Лето")
            << DefaultAlbumDescription << QStringList()
            << Header(QStringLiteral("Лето"), QStringLiteral("#FFFFFF"),
                      QStringLiteral("Этот альбом показывает и рассказывает о ...")) +
                   QStringList{Closing};
        QTest::newRow("three with thumbnails, markup in the title, description of several lines")
            << 3 << false << QList<int>{0, 128, 255} << QStringLiteral("<b>Лето</b> %1")
            << QStringLiteral("Дача.\r\nРека.\r\n")
            << QStringList{QStringLiteral("Дом"), QStringLiteral("Сад"), QStringLiteral("Лес")}
            << FileLines(
                   Header(QStringLiteral("<b>Лето</b> %1"), QStringLiteral("#0080FF"),
                          QStringLiteral("Дача.\r\nРека.\r\n")) +
                   Entry(
                       QStringLiteral("<br>Дом<br>"),
                       QStringLiteral(
                           R"(<a href=n1.htm><img src=n1-m.jpg  alt="Дом" width="150" height="105"></a></td></tr>)")) +
                   Entry(
                       QStringLiteral("<br>Сад<br>"),
                       QStringLiteral(
                           R"(<a href=n2.htm><img src=n2-m.jpg  alt="Сад" width="150" height="105"></a></td></tr>)")) +
                   Entry(
                       QStringLiteral("<br>Лес<br>"),
                       QStringLiteral(
                           R"(<a href=n3.htm><img src=n3-m.jpg  alt="Лес" width="150" height="105"></a></td></tr>)")) +
                   QStringList{Closing});
        QTest::newRow("one photo without thumbnails, empty description")
            << 1 << true << QList<int>{10, 11, 12} << QString() << QString()
            << QStringList{QStringLiteral("Один")}
            << Header(QString(), QStringLiteral("#0A0B0C"), QString()) +
                   Entry(
                       QStringLiteral("<br>Один<br>"),
                       QStringLiteral(
                           R"(<a href=n1.htm><img src=n1.jpg  alt="Один" width="150" height="105"></a></td></tr>)")) +
                   QStringList{Closing};
    }
    void writesTheWholePage() {
        QFETCH(int, photoCount);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, description);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, lines);

        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        Album.AlbumDescription = description;
        for (int k = 1; k <= titles.size(); ++k)
            Album.PhotoTitles[k] = titles[k - 1];

        QCOMPARE(WrittenPageLines([] {
                     WriteStartPageHeader();
                     for (qint16 k = 1; k <= Album.PhotoCount; ++k)
                         WriteStartPageEntry(k);
                     WriteStartPageClosing();
                 }),
                 lines);
    }

    void writesAnEntry_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("photo 7 without thumbnails")
            << 7 << true << QStringLiteral("Мост")
            << Entry(
                   QStringLiteral("<br>Мост<br>"),
                   QStringLiteral(
                       R"(<a href=n7.htm><img src=n7.jpg  alt="Мост" width="150" height="105"></a></td></tr>)"));
        QTest::newRow("photo 40 with thumbnails")
            << 40 << false << QStringLiteral("Сороковая")
            << Entry(
                   QStringLiteral("<br>Сороковая<br>"),
                   QStringLiteral(
                       R"(<a href=n40.htm><img src=n40-m.jpg  alt="Сороковая" width="150" height="105"></a></td></tr>)"));
        QTest::newRow("a quote in the title is kept")
            << 2 << false << QStringLiteral(R"(Дом "У реки")")
            << Entry(
                   QStringLiteral(R"(<br>Дом "У реки"<br>)"),
                   QStringLiteral(
                       R"(<a href=n2.htm><img src=n2-m.jpg  alt="Дом "У реки"" width="150" height="105"></a></td></tr>)"));
        QTest::newRow("empty title")
            << 1 << true << QString()
            << Entry(
                   QStringLiteral("<br><br>"),
                   QStringLiteral(
                       R"(<a href=n1.htm><img src=n1.jpg  alt="" width="150" height="105"></a></td></tr>)"));
    }
    void writesAnEntry() {
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        ResetToFreshStart();
        Album.PhotoCount = 40;
        Album.NoThumbnails = noThumbnails;
        Album.PhotoTitles[k] = title;
        QCOMPARE(WrittenPageLines([k] { WriteStartPageEntry(static_cast<qint16>(k)); }), lines);
    }
};

QTEST_GUILESS_MAIN(TestStartPage)
#include "test_start_page.moc"
