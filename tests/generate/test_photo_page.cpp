#include "fixtures.h"
#include "generate/photo_page.h"
#include "page_capture.h"
#include "state/album_state.h"

#include <QTest>

namespace {

const QString Home = QStringLiteral(
    R"(<a href="start.htm"><img SRC="ish-bt.gif"BORDER="0" alt="На исходную"></a><br>)");

QString Back(const char* page) {
    return QStringLiteral(R"(<a href="%1"><img SRC="back-bt.gif"BORDER="0"alt="Назад"></a>)")
        .arg(QLatin1String(page));
}

QString Forward(const char* page) {
    return QStringLiteral(R"(<a href="%1"><img SRC="for-bt.gif"BORDER="0" alt="Вперед"></a>)")
        .arg(QLatin1String(page));
}

// The photo page with the lines that vary filled in; the rest stands as the
// page is defined, every blank included.
QStringList PhotoPage(const QString& ordinal, const QString& colour, const QString& albumTitleLine,
                      const QString& titleLine, const QString& commentLine,
                      const QString& photoLine, const QStringList& navigation) {
    QStringList lines = {
        QStringLiteral("<html><head>"),
        QStringLiteral(
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"),
        QStringLiteral("<title>"),
        ordinal,
        QStringLiteral("</title></head>"),
        QStringLiteral(
            R"(<body bgcolor="%1" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)")
            .arg(colour),
        QStringLiteral(R"(<TABLE BORDER=1  height="7%"width="100%" >)"),
        QStringLiteral(R"(<TR><TD  width="803">)"),
        QStringLiteral(R"(<H3 align="center"> <font color="#800000">)"),
        albumTitleLine,
        QStringLiteral(" "),
        QStringLiteral("</TD> </TABLE>"),
        QStringLiteral(" "),
        QStringLiteral(R"(<TABLE BORDER=1  height="90%"width="100%" >)"),
        QStringLiteral("<TR>"),
        QStringLiteral(R"(<TD  width="167" valign="top"height="289"> )"),
        QStringLiteral(R"(<H3 align="center"><font color="#000080">)"),
        titleLine,
        QStringLiteral(R"(<h4 align="center" >)"),
        commentLine,
        QStringLiteral("</H3>"),
        QStringLiteral(R"(<br><br>&nbsp;</TD> <TD rowspan="2" align="center">)"),
        photoLine,
        QStringLiteral("</TD> </TR>"),
        QStringLiteral(R"(<TR><TD  width="167"align="center"> )"),
    };
    lines += navigation;
    lines += {QStringLiteral(" "), QStringLiteral("</TD></TR></TABLE>"), QStringLiteral(" "),
              QStringLiteral("</body></html>")};
    return FileLines(lines);
}

} // namespace

class TestPhotoPage : public QObject {
    Q_OBJECT
private slots:
    void writesThePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("lines");

        const QList<int> white = {255, 255, 255};
        QTest::newRow("first of three, no thumbnails")
            << 3 << 1 << true << white << QStringLiteral("Лето на даче") << QStringLiteral("Закат")
            << QStringLiteral("Над рекой")
            << PhotoPage(
                   QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето на даче</font>"), QStringLiteral("Закат<br></font>"),
                   QStringLiteral("Над рекой<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n1.jpg height="410" width="600" alt="Закат"> )"),
                   {Home, Forward("n2.htm")});
        QTest::newRow("middle of three, thumbnails, colour")
            << 3 << 2 << false << QList<int>{0, 128, 255} << QStringLiteral("Лето")
            << QStringLiteral("Мост") << QStringLiteral("Вечер")
            << PhotoPage(
                   QStringLiteral("Вторая"), QStringLiteral("#0080FF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Мост<br></font>"),
                   QStringLiteral("Вечер<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n2.jpg height="100%" width="100%" alt="Мост">)"),
                   {Home, Back("n1.htm"), Forward("n3.htm")});
        QTest::newRow("last of three")
            << 3 << 3 << true << QList<int>{15, 16, 1} << QStringLiteral("Лето")
            << QStringLiteral("Лес") << QStringLiteral("Тишина")
            << PhotoPage(QStringLiteral("Третья"), QStringLiteral("#0F1001"),
                         QStringLiteral("Лето</font>"), QStringLiteral("Лес<br></font>"),
                         QStringLiteral("Тишина<br>&nbsp;</h4>"),
                         QStringLiteral(R"(<img src=n3.jpg height="410" width="600" alt="Лес"> )"),
                         {Home, Back("n2.htm")});
        QTest::newRow("photo 10 of 12")
            << 12 << 10 << false << white << QStringLiteral("Лето") << QStringLiteral("Поле")
            << QStringLiteral("Рожь")
            << PhotoPage(
                   QStringLiteral("Десятая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Поле<br></font>"),
                   QStringLiteral("Рожь<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n10.jpg height="100%" width="100%" alt="Поле">)"),
                   {Home, Back("n9.htm"), Forward("n11.htm")});
        QTest::newRow("last of forty")
            << 40 << 40 << true << white << QStringLiteral("Лето") << QStringLiteral("Конец")
            << QStringLiteral("Всё")
            << PhotoPage(
                   QStringLiteral("Сороковая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Конец<br></font>"),
                   QStringLiteral("Всё<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n40.jpg height="410" width="600" alt="Конец"> )"),
                   {Home, Back("n39.htm")});
        QTest::newRow("empty texts")
            << 3 << 2 << true << white << QString() << QString() << QString()
            << PhotoPage(QStringLiteral("Вторая"), QStringLiteral("#FFFFFF"),
                         QStringLiteral("</font>"), QStringLiteral("<br></font>"),
                         QStringLiteral("<br>&nbsp;</h4>"),
                         QStringLiteral(R"(<img src=n2.jpg height="410" width="600" alt=""> )"),
                         {Home, Back("n1.htm"), Forward("n3.htm")});
        QTest::newRow("quote and markup kept as typed")
            << 2 << 1 << false << white << QStringLiteral("<b>Дача & сад</b> %1")
            << QStringLiteral(R"(Дом "У реки" %1)") << QStringLiteral("<i>a</i> %2")
            << PhotoPage(
                   QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("<b>Дача & сад</b> %1</font>"),
                   QStringLiteral(R"(Дом "У реки" %1<br></font>)"),
                   QStringLiteral("<i>a</i> %2<br>&nbsp;</h4>"),
                   QStringLiteral(
                       R"(<img src=n1.jpg height="100%" width="100%" alt="Дом "У реки" %1">)"),
                   {Home, Forward("n2.htm")});
        QTest::newRow("comment of several lines")
            << 2 << 2 << true << white << QStringLiteral("Лето") << QStringLiteral("Утро")
            << QStringLiteral("Туман\r\nнад рекой\r\n")
            << PhotoPage(QStringLiteral("Вторая"), QStringLiteral("#FFFFFF"),
                         QStringLiteral("Лето</font>"), QStringLiteral("Утро<br></font>"),
                         QStringLiteral("Туман\r\nнад рекой\r\n<br>&nbsp;</h4>"),
                         QStringLiteral(R"(<img src=n2.jpg height="410" width="600" alt="Утро"> )"),
                         {Home, Back("n1.htm")});
        QTest::newRow("album of one photo: home alone")
            << 1 << 1 << true << white << QStringLiteral("Лето") << QStringLiteral("Одна")
            << QStringLiteral("Только")
            << PhotoPage(QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                         QStringLiteral("Лето</font>"), QStringLiteral("Одна<br></font>"),
                         QStringLiteral("Только<br>&nbsp;</h4>"),
                         QStringLiteral(R"(<img src=n1.jpg height="410" width="600" alt="Одна"> )"),
                         {Home});
    }
    void writesThePage() {
        QFETCH(int, photoCount);
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, title);
        QFETCH(QString, comment);
        QFETCH(QStringList, lines);

        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        Album.PhotoTitles[k] = title;
        Album.PhotoComments[k] = comment;

        QCOMPARE(WrittenPageLines([k] { WritePhotoPage(static_cast<qint16>(k)); }), lines);
    }
};

QTEST_GUILESS_MAIN(TestPhotoPage)
#include "test_photo_page.moc"
