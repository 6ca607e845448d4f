/*
 * Builds the expected lines of the start page and the photo pages, with the varying texts put into
 * fixed HTML. The start page is put together by the caller from the header, one entry per photo
 * and the closing line, while a photo page comes out complete. Written pages are compared with
 * these lines, so blanks, letter case and odd markup are part of the expectation and must not be
 * tidied.
 */
#include "expected_pages.h"

#include "generate/site_address.h"

// Shared by both kinds of page; the colour goes in unchanged, so the caller gives it with its #
// sign.
QString BodyLine(const QString& colour) {
    return QStringLiteral(R"(<body bgcolor=")") + colour +
           QStringLiteral(
               R"(" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)");
}

// Returns 35 elements, which StartPageLine::HeaderLength must match: a line added or removed here
// moves every entry. The title appears twice, at 3 and inside 15. The description is one element
// even if it holds CR LF, so a caller with such a text has to pass the result through FileLines;
// with two lines of description the first entry then starts at 36 instead of 35.
QStringList StartPageHeader(const QString& title, const QString& colour,
                            const QString& description) {
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral(
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        BodyLine(colour),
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

// Five lines, as StartPageLine::EntryLength says, with the title line third. Photo 3 thus starts
// at 35 + 5 * 2 = 45 and has its title at 47.
QStringList StartPageEntry(const QString& titleLine, const QString& linkLine) {
    return {QStringLiteral(R"(<tr><td width="167" height="90">)"), QStringLiteral("<CENTER><h4>"),
            titleLine, linkLine, QStringLiteral(" ")};
}

// The target is the number of the page to go to, not of the page that holds the link: 3 leads to
// n3.htm. Unlike in ForwardLine, no blank stands before alt.
QString BackLine(int target) {
    return QStringLiteral(R"(<a href="n%1.htm"><img SRC="back-bt.gif"BORDER="0"alt="Назад"></a>)")
        .arg(target);
}

QString ForwardLine(int target) {
    return QStringLiteral(R"(<a href="n%1.htm"><img SRC="for-bt.gif"BORDER="0" alt="Вперед"></a>)")
        .arg(target);
}

// The positions in PhotoPageLine count the elements of this list, so the two must change together.
// They hold for the texts up to the first one that spreads over several lines: a comment of two
// lines starts at 19 as before, but moves the photo line from 22 to 23.
QStringList PhotoPageLines(const QString& ordinal, const QString& colour,
                           const QString& albumTitleLine, const QString& titleLine,
                           const QString& commentLine, const QString& photoLine,
                           const QStringList& navigation) {
    QStringList lines = {
        QStringLiteral("<html><head>"),
        QStringLiteral(
            R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"),
        QStringLiteral("<title>"),
        ordinal,
        QStringLiteral("</title></head>"),
        BodyLine(colour),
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
    // The number of links varies from page to page, so the caller passes them as finished lines in
    // page order; they start at 25 when no text above them is split.
    lines += navigation;
    lines += {QStringLiteral(" "), QStringLiteral("</TD></TR></TABLE>"), QStringLiteral(" "),
              QStringLiteral("</body></html>")};
    // Splits last, when all texts are in place, so a CR LF in any of them counts as a line end
    // just as it does in the file.
    return FileLines(lines);
}

// Joining and splitting again breaks up the elements that hold CR LF themselves: two elements, the
// first with one CR LF inside, become three lines. Empty lines are kept, and an empty list gives
// one empty line.
QStringList FileLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")).split(QStringLiteral("\r\n"));
}
