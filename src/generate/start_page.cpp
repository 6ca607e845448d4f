/*
 * Writes the start page as one outer table: a left column with the list of photos and a wide right
 * cell with the album's title and description. The header opens that table and leaves it open,
 * each entry adds one row to the left column, and the closing line ends the table and the page.
 * The calls must therefore come in that order: header, entries in the order they should appear,
 * closing. Lines go out through WriteLine, and the overloads without an album use the shared
 * Album.
 */
#include "generate/start_page.h"

#include "generate/album_layout.h"
#include "generate/page_parts.h"
#include "generate/page_writer.h"
#include "generate/site_address.h"
#include "state/album_state.h"

// Album texts are concatenated, never passed through arg(), so that a "%1"
// typed by the user stays as it is.
void WriteStartPageHeader(const AlbumState& album) {
    WriteLine(QStringLiteral("<html>"));
    WriteLine(QStringLiteral("<head>"));
    WriteLine(CharsetLine());
    WriteLine(QStringLiteral("<title>") + album.AlbumTitle + QStringLiteral("</title>"));
    WriteLine(QStringLiteral("</head>"));
    WriteLine(BodyLine(album));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral(R"(<table border="1" width="100%" id="table1" height="525">)"));
    WriteLine(QStringLiteral(R"(<td width="167" height="50">)"));
    WriteLine(QStringLiteral(R"(<CENTER><h2> <font color="#008000">Список <i></font></h2>)"));
    WriteLine(QStringLiteral("</td>"));
    WriteLine(BlankLine);
    // Spans 21 rows, the heading row and twenty below it, so the entries written later fall into
    // the left column beside this cell.
    WriteLine(QStringLiteral(R"(<td rowspan="21" align="left" valign="top">)"));
    // A second table inside the right cell; it is closed before the header ends, while the outer
    // one stays open.
    WriteLine(QStringLiteral(R"(<table border="1" width="100%" id="table1" height="385">)"));
    WriteLine(QStringLiteral(R"(<tr><td><p align="center">)"));
    WriteLine(QStringLiteral(R"(<b><font size="6" color="#008000">)") + album.AlbumTitle +
              QStringLiteral("<br><br>"));
    WriteLine(QStringLiteral(
        R"(</font><i><font color="#0000FF" size="4">Фотоальбом</font></i></b><br><br>)"));
    WriteLine(QStringLiteral(
        R"(<b><font color="#800080"> &nbsp;&nbsp;Краткая справка<br><br></font></b>)"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral(R"(<font color="#008000"><b>)"));
    WriteLine(QStringLiteral(R"(<span style="font-size: 12.0pt; font-family: Courier">)"));
    WriteLine(album.AlbumDescription);
    WriteLine(QStringLiteral("</span><br><br><br><br>&nbsp;</b></font></td></tr>"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral(
        R"(<tr><td align="left" valign="top" height="80"><p align="center"><font color="#800080">)"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral("<b>"));
    WriteLine(QStringLiteral(R"(<font size="3">)"));
    WriteLine(QStringLiteral(
        "<br> Материалы фотоальбома могут быть использованы только с разрешения его автора. <b>"));
    WriteLine(QStringLiteral("</font> &nbsp;</td></tr>"));
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral(R"(<p align="center">)"));
    WriteLine(QStringLiteral(" Страница сгенерирована программой KADRIX.<br>&nbsp;&nbsp;"));
    WriteLine(QStringLiteral(R"(<a href=")") + AuthorSiteAddress() +
              QStringLiteral(R"(">Сайт автора программы</a></b><br>)"));
    // Ends the right cell and the outer table's first row, so that the next entry can start a row
    // of its own.
    WriteLine(QStringLiteral(
        R"(<p><font color="#FF0000"><b><font size="4">&nbsp;&nbsp;&nbsp;&nbsp;</font></b></font></td></tr>)"));
}

void WriteStartPageEntry(const AlbumState& album, qint16 k) {
    const QString& title = album.PhotoTitles[k];
    // Without thumbnails the browser scales the photo itself down.
    const QString picture = album.NoThumbnails ? PhotoFileName(k) : ThumbFileName(k);
    // The row has a single cell, because the right cell already covers the second column. Its
    // width repeats that of the heading cell.
    WriteLine(QStringLiteral(R"(<tr><td width="167" height="90">)"));
    WriteLine(QStringLiteral("<CENTER><h4>"));
    WriteLine(QStringLiteral("<br>") + title + QStringLiteral("<br>"));
    // The link and the picture source stand without quotes, so the page and file names must
    // contain no spaces. The fixed 150 by 105 size applies to photo and thumbnail alike, whatever
    // their proportions.
    WriteLine(QStringLiteral("<a href=") + PhotoPageName(k) + QStringLiteral("><img src=") +
              picture + QStringLiteral(R"(  alt=")") + title +
              QStringLiteral(R"(" width="150" height="105"></a></td></tr>)"));
    WriteLine(BlankLine);
}

void WriteStartPageClosing() {
    // Closes what the header left open; with no entries it can follow the header directly.
    WriteLine(QStringLiteral("</table></body></html>"));
}

void WriteStartPageHeader() {
    // Reads Album at the moment of the call, so its title, description and colours must be set by
    // then.
    WriteStartPageHeader(Album);
}

void WriteStartPageEntry(qint16 k) {
    WriteStartPageEntry(Album, k);
}
