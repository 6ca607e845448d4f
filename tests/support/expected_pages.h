#pragma once

#include <QString>
#include <QStringList>

// The album pages' lines as they are defined, every blank included, for the
// tests that compare written pages with them.

// The body line of a page of that background colour ("#RRGGBB").
QString BodyLine(const QString& colour);

// The start page: the lines before the first entry, one photo's five lines,
// and the closing line.
QStringList StartPageHeader(const QString& title, const QString& colour,
                            const QString& description);
QStringList StartPageEntry(const QString& titleLine, const QString& linkLine);
inline const QString StartPageClosing = QStringLiteral("</table></body></html>");

// Where the start page's lines stand, counted from 0; the lines after the
// description hold when it is one line long.
namespace StartPageLine {
inline constexpr int Title = 3;
inline constexpr int Body = 5;
inline constexpr int Description = 21;
inline constexpr int HeaderLength = 35;
inline constexpr int EntryLength = 5;
// The first line of photo k's entry, and its title line.
inline constexpr int Entry(int k) {
    return HeaderLength + EntryLength * (k - 1);
}
inline constexpr int EntryTitle(int k) {
    return Entry(k) + 2;
}
// The lines of a start page of that many photos.
inline constexpr int Count(int photoCount) {
    return HeaderLength + EntryLength * photoCount + 1;
}
} // namespace StartPageLine

// The photo page's navigation: home, and the links to the pages n{target}.htm.
inline const QString HomeLine = QStringLiteral(
    R"(<a href="start.htm"><img SRC="ish-bt.gif"BORDER="0" alt="На исходную"></a><br>)");
QString BackLine(int target);
QString ForwardLine(int target);

// The photo page with the lines that vary filled in, split as the file holds
// them (a text with CR LF spreads over several lines).
QStringList PhotoPageLines(const QString& ordinal, const QString& colour,
                           const QString& albumTitleLine, const QString& titleLine,
                           const QString& commentLine, const QString& photoLine,
                           const QStringList& navigation);

// Where the photo page's lines stand, counted from 0; the comment's first line.
namespace PhotoPageLine {
inline constexpr int Ordinal = 3;
inline constexpr int Body = 5;
inline constexpr int AlbumTitle = 9;
inline constexpr int PhotoTitle = 17;
inline constexpr int Comment = 19;
} // namespace PhotoPageLine

// The lines as the file holds them: a text that holds CR LF spreads over
// several lines.
QStringList FileLines(const QStringList& lines);
