/*
 * Builds the start page and the photo pages as lists of lines, in the order of writing. Markup
 * goes in as literals, while ValueOf only marks a place that ValueText fills later from the album
 * record. The record is still read here for the photo count, the thumbnail choice and the ordinal
 * names, so a model fits only a record in which these are unchanged. StartPage joins the header,
 * one entry per photo and the closing line; PhotoPage builds a single page and chooses its
 * buttons.
 */
#include "format/album_pages.h"

#include "format/album_file_names.h"
#include "format/site_address.h"

namespace {

// A line with one literal piece and no value. ReadPage compares such text exactly, so changing
// even a blank in it stops pages written earlier from being read back.
PageLine Fixed(const QString& text) {
    return {Literal(text)};
}

// The pages keep lines of one blank between their blocks.
PageLine BlankLine() {
    return Fixed(QStringLiteral(" "));
}

// Declares the code page that the pages are written in.
PageLine CharsetLine() {
    // The declared charset has to agree with PageBytes, which encodes the page as Windows-1251.
    return Fixed(QStringLiteral(
        R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)"));
}

} // namespace

// The colour stands between the quotes as seven characters, such as #0080FF; the reader accepts no
// other length there.
PageLine BodyLine() {
    return {
        Literal(QStringLiteral(R"(<body bgcolor=")")), ValueOf(PageValue::Colour),
        Literal(QStringLiteral(
            R"(" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)"))};
}

PageLine StartPageTitleLine() {
    return {Literal(QStringLiteral("<title>")), ValueOf(PageValue::AlbumTitle),
            Literal(QStringLiteral("</title>"))};
}

// The description has no literal on its own line, so on reading it ends where a line end and the
// closing span line follow. Line breaks inside it therefore survive.
PageLine DescriptionLine() {
    return {ValueOf(PageValue::AlbumDescription)};
}

PageLine GeneratorLine() {
    return Fixed(QStringLiteral(" Страница сгенерирована программой KADRIX.<br>&nbsp;&nbsp;"));
}

// Opens two tables and closes only the inner one: the outer table stays open for the entry rows
// until StartPageClosing. The site address goes in as a literal, so a page written with a
// different address does not match this model.
PageModel StartPageHeader() {
    return {
        Fixed(QStringLiteral("<html>")),
        Fixed(QStringLiteral("<head>")),
        CharsetLine(),
        StartPageTitleLine(),
        Fixed(QStringLiteral("</head>")),
        BodyLine(),
        BlankLine(),
        Fixed(QStringLiteral(R"(<table border="1" width="100%" id="table1" height="525">)")),
        Fixed(QStringLiteral(R"(<td width="167" height="50">)")),
        Fixed(QStringLiteral(R"(<CENTER><h2> <font color="#008000">Список <i></font></h2>)")),
        Fixed(QStringLiteral("</td>")),
        BlankLine(),
        Fixed(QStringLiteral(R"(<td rowspan="21" align="left" valign="top">)")),
        Fixed(QStringLiteral(R"(<table border="1" width="100%" id="table1" height="385">)")),
        Fixed(QStringLiteral(R"(<tr><td><p align="center">)")),
        {Literal(QStringLiteral(R"(<b><font size="6" color="#008000">)")),
         ValueOf(PageValue::AlbumTitle), Literal(QStringLiteral("<br><br>"))},
        Fixed(QStringLiteral(
            R"(</font><i><font color="#0000FF" size="4">Фотоальбом</font></i></b><br><br>)")),
        Fixed(QStringLiteral(
            R"(<b><font color="#800080"> &nbsp;&nbsp;Краткая справка<br><br></font></b>)")),
        BlankLine(),
        Fixed(QStringLiteral(R"(<font color="#008000"><b>)")),
        Fixed(QStringLiteral(R"(<span style="font-size: 12.0pt; font-family: Courier">)")),
        DescriptionLine(),
        Fixed(QStringLiteral("</span><br><br><br><br>&nbsp;</b></font></td></tr>")),
        BlankLine(),
        Fixed(QStringLiteral(
            R"(<tr><td align="left" valign="top" height="80"><p align="center"><font color="#800080">)")),
        BlankLine(),
        Fixed(QStringLiteral("<b>")),
        Fixed(QStringLiteral(R"(<font size="3">)")),
        Fixed(QStringLiteral("<br> Материалы фотоальбома могут быть использованы только с "
                             "разрешения его автора. <b>")),
        Fixed(QStringLiteral("</font> &nbsp;</td></tr>")),
        Fixed(QStringLiteral("</table>")),
        Fixed(QStringLiteral(R"(<p align="center">)")),
        GeneratorLine(),
        Fixed(QStringLiteral(R"(<a href=")") + AuthorSiteAddress() +
              QStringLiteral(R"(">Сайт автора программы</a></b><br>)")),
        Fixed(QStringLiteral(
            R"(<p><font color="#FF0000"><b><font size="4">&nbsp;&nbsp;&nbsp;&nbsp;</font></b></font></td></tr>)")),
    };
}

PageLine EntryTitleLine(qint16 k) {
    return {Literal(QStringLiteral("<br>")), ValueOf(PageValue::PhotoTitle, k),
            Literal(QStringLiteral("<br>"))};
}

// For k = 3 the entry links to n3.htm and shows n3-m.jpg, or n3.jpg without thumbnails. The file
// names stand unquoted in the tag, which works because they hold no blanks.
PageLine EntryPictureLine(const AlbumState& album, qint16 k) {
    // Without thumbnails the browser scales the photo itself down.
    const QString picture = album.NoThumbnails ? PhotoFileName(k) : ThumbFileName(k);
    return {Literal(QStringLiteral("<a href=") + PhotoPageName(k) + QStringLiteral("><img src=") +
                    picture + QStringLiteral(R"(  alt=")")),
            ValueOf(PageValue::PhotoTitleInAttribute, k),
            Literal(QStringLiteral(R"(" width="150" height="105"></a></td></tr>)"))};
}

// The title line comes before the picture line, so the reader takes the title from the visible
// text first and then expects the same title, with its quotes escaped, in the alt text. The
// picture line also closes the cell and row opened here.
PageModel StartPageEntry(const AlbumState& album, qint16 k) {
    return {Fixed(QStringLiteral(R"(<tr><td width="167" height="90">)")),
            Fixed(QStringLiteral("<CENTER><h4>")), EntryTitleLine(k), EntryPictureLine(album, k),
            BlankLine()};
}

PageModel StartPageClosing() {
    return {Fixed(QStringLiteral("</table></body></html>"))};
}

PageModel StartPage(const AlbumState& album) {
    PageModel page = StartPageHeader();
    // Photo slots count from 1, and the order of entries is the order of the slots. With
    // PhotoCount 0 only the header and the closing line remain.
    for (qint16 k = 1; k <= album.PhotoCount; ++k)
        page += StartPageEntry(album, k);
    page += StartPageClosing();
    return page;
}

// Unlike the titles, the ordinal name goes in as a literal: reading a page checks it against the
// record and does not store it.
PageLine OrdinalLine(const AlbumState& album, qint16 k) {
    return Fixed(album.OrdinalNames[k]);
}

// Closes the font tag that the line before it in PhotoPage opens, so the two lines belong
// together.
PageLine PhotoPageAlbumTitleLine() {
    return {ValueOf(PageValue::AlbumTitle), Literal(QStringLiteral("</font>"))};
}

PageLine PhotoTitleLine(qint16 k) {
    return {ValueOf(PageValue::PhotoTitle, k), Literal(QStringLiteral("<br></font>"))};
}

// Ends the h4 heading opened by the line before it in PhotoPage.
PageLine CommentLine(qint16 k) {
    return {ValueOf(PageValue::PhotoComment, k), Literal(QStringLiteral("<br>&nbsp;</h4>"))};
}

PageLine PhotoLine(const AlbumState& album, qint16 k) {
    const QString photo = QStringLiteral("<img src=") + PhotoFileName(k);
    // Without thumbnails the picture gets a fixed 600 by 410 size; otherwise it fills its cell.
    // The two forms differ in their literals, so a page reads back only with the same NoThumbnails
    // setting.
    if (album.NoThumbnails)
        return {Literal(photo + QStringLiteral(R"( height="410" width="600" alt=")")),
                ValueOf(PageValue::PhotoTitleInAttribute, k), Literal(QStringLiteral(R"("> )"))};
    return {Literal(photo + QStringLiteral(R"( height="100%" width="100%" alt=")")),
            ValueOf(PageValue::PhotoTitleInAttribute, k), Literal(QStringLiteral(R"(">)"))};
}

// The start page's name is spelled out here, so it must change together with StartPageName.
PageLine HomeLine() {
    return Fixed(QStringLiteral(
        R"(<a href="start.htm"><img SRC="ish-bt.gif"BORDER="0" alt="На исходную"></a><br>)"));
}

// The target is used as given, with no range check; PhotoPage calls this only when a previous
// photo exists.
PageLine BackLine(qint16 target) {
    return Fixed(QStringLiteral(R"(<a href=")") + PhotoPageName(target) +
                 QStringLiteral(R"("><img SRC="back-bt.gif"BORDER="0"alt="Назад"></a>)"));
}

PageLine ForwardLine(qint16 target) {
    return Fixed(QStringLiteral(R"(<a href=")") + PhotoPageName(target) +
                 QStringLiteral(R"("><img SRC="for-bt.gif"BORDER="0" alt="Вперед"></a>)"));
}

PageModel PhotoPage(const AlbumState& album, qint16 k) {
    PageModel page = {
        Fixed(QStringLiteral("<html><head>")),
        CharsetLine(),
        Fixed(QStringLiteral("<title>")),
        OrdinalLine(album, k),
        Fixed(QStringLiteral("</title></head>")),
        BodyLine(),
        Fixed(QStringLiteral(R"(<TABLE BORDER=1  height="7%"width="100%" >)")),
        Fixed(QStringLiteral(R"(<TR><TD  width="803">)")),
        Fixed(QStringLiteral(R"(<H3 align="center"> <font color="#800000">)")),
        PhotoPageAlbumTitleLine(),
        BlankLine(),
        Fixed(QStringLiteral("</TD> </TABLE>")),
        BlankLine(),
        Fixed(QStringLiteral(R"(<TABLE BORDER=1  height="90%"width="100%" >)")),
        Fixed(QStringLiteral("<TR>")),
        Fixed(QStringLiteral(R"(<TD  width="167" valign="top"height="289"> )")),
        Fixed(QStringLiteral(R"(<H3 align="center"><font color="#000080">)")),
        PhotoTitleLine(k),
        Fixed(QStringLiteral(R"(<h4 align="center" >)")),
        CommentLine(k),
        Fixed(QStringLiteral("</H3>")),
        Fixed(QStringLiteral(R"(<br><br>&nbsp;</TD> <TD rowspan="2" align="center">)")),
        PhotoLine(album, k),
        Fixed(QStringLiteral("</TD> </TR>")),
        Fixed(QStringLiteral(R"(<TR><TD  width="167"align="center"> )")),
        HomeLine(),
    };
    // An album of one photo gets the home button alone: its page has no neighbours.
    if (k != 1)
        page.append(BackLine(k - 1));
    // Of three photos, page 2 links to n1.htm and n3.htm, while page 3 gets only the back button.
    if (k != album.PhotoCount)
        page.append(ForwardLine(k + 1));
    // The cell and table are closed only now because the buttons before them vary in number.
    page += {BlankLine(), Fixed(QStringLiteral("</TD></TR></TABLE>")), BlankLine(),
             Fixed(QStringLiteral("</body></html>"))};
    return page;
}
