/*
 * Supplies two lines of page markup as strings. The charset must change together with the
 * conversion in page_writer.cpp, or browsers would misread the Cyrillic text.
 */
#include "generate/page_parts.h"

#include "generate/page_writer.h"
#include "state/album_state.h"

QString CharsetLine() {
    return QStringLiteral(
        R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)");
}

QString BodyLine(const AlbumState& album) {
    return QStringLiteral(R"(<body bgcolor=")") +
           ColourText(album.BackRed, album.BackGreen, album.BackBlue) +
           QStringLiteral(
               R"(" marginwidth = "0" marginheight = "0" leftmargin = " 0; " topmargin = "0" >)");
}
