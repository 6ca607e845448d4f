/*
 * Writes the page of one photo line by line through WriteLine: the head, a table with the album
 * title, then a table with the photo's texts, the picture and the navigation buttons. A page file
 * must be open before the call, and the caller closes it, which is also when a failed write is
 * reported. k runs from 1 to PhotoCount and indexes the album's lists directly.
 */
#include "generate/photo_page.h"

#include "generate/album_layout.h"
#include "generate/page_parts.h"
#include "generate/page_writer.h"
#include "state/album_state.h"

namespace {

// Of three photos, page 1 gets home and forward, page 2 all three buttons, and page 3 home and
// back.
void WriteNavigationLines(const AlbumState& album, qint16 k) {
    WriteLine(QStringLiteral(
        R"(<a href="start.htm"><img SRC="ish-bt.gif"BORDER="0" alt="На исходную"></a><br>)"));
    // An album of one photo gets the home button alone: its page has no neighbours.
    if (k != 1)
        WriteLine(QStringLiteral(R"(<a href=")") + PhotoPageName(k - 1) +
                  QStringLiteral(R"("><img SRC="back-bt.gif"BORDER="0"alt="Назад"></a>)"));
    if (k != album.PhotoCount)
        WriteLine(QStringLiteral(R"(<a href=")") + PhotoPageName(k + 1) +
                  QStringLiteral(R"("><img SRC="for-bt.gif"BORDER="0" alt="Вперед"></a>)"));
}

} // namespace

void WritePhotoPage(const AlbumState& album, qint16 k) {
    const QString& title = album.PhotoTitles[k];
    // Album texts are concatenated, never passed through arg(), so that a "%1"
    // typed by the user stays as it is.
    WriteLine(QStringLiteral("<html><head>"));
    WriteLine(CharsetLine());
    WriteLine(QStringLiteral("<title>"));
    WriteLine(album.OrdinalNames[k]);
    WriteLine(QStringLiteral("</title></head>"));
    WriteLine(BodyLine(album));
    WriteLine(QStringLiteral(R"(<TABLE BORDER=1  height="7%"width="100%" >)"));
    WriteLine(QStringLiteral(R"(<TR><TD  width="803">)"));
    WriteLine(QStringLiteral(R"(<H3 align="center"> <font color="#800000">)"));
    WriteLine(album.AlbumTitle + QStringLiteral("</font>"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral("</TD> </TABLE>"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral(R"(<TABLE BORDER=1  height="90%"width="100%" >)"));
    WriteLine(QStringLiteral("<TR>"));
    WriteLine(QStringLiteral(R"(<TD  width="167" valign="top"height="289"> )"));
    WriteLine(QStringLiteral(R"(<H3 align="center"><font color="#000080">)"));
    WriteLine(title + QStringLiteral("<br></font>"));
    WriteLine(QStringLiteral(R"(<h4 align="center" >)"));
    WriteLine(album.PhotoComments[k] + QStringLiteral("<br>&nbsp;</h4>"));
    WriteLine(QStringLiteral("</H3>"));
    // The picture cell spans two rows, which leaves room for the navigation row under the texts in
    // the left column.
    WriteLine(QStringLiteral(R"(<br><br>&nbsp;</TD> <TD rowspan="2" align="center">)"));
    // This is the photo's name inside the album, not its source path, so page and photo must end
    // up in one folder. Both endings below begin with a blank, which closes the unquoted src
    // value.
    const QString photo = QStringLiteral("<img src=") + PhotoFileName(k);
    if (album.NoThumbnails)
        WriteLine(photo + QStringLiteral(R"( height="410" width="600" alt=")") + title +
                  QStringLiteral(R"("> )"));
    else
        WriteLine(photo + QStringLiteral(R"( height="100%" width="100%" alt=")") + title +
                  QStringLiteral(R"(">)"));
    WriteLine(QStringLiteral("</TD> </TR>"));
    WriteLine(QStringLiteral(R"(<TR><TD  width="167"align="center"> )"));
    WriteNavigationLines(album, k);
    WriteLine(BlankLine);
    WriteLine(QStringLiteral("</TD></TR></TABLE>"));
    WriteLine(BlankLine);
    WriteLine(QStringLiteral("</body></html>"));
}

// Reads the shared Album, so the page reflects whatever that holds at the moment of the call.
void WritePhotoPage(qint16 k) {
    WritePhotoPage(Album, k);
}
