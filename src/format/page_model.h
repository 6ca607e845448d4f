#pragma once

#include "state/album_state.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// A page as the album format defines it: lines of literal text and the
// places where the album record's values go. The same model writes a page
// from the record and reads the record's values back from a page.

// A value of the album record that a line carries.
enum class PageValue {
    AlbumTitle,
    AlbumDescription,
    Colour,
    PhotoTitle,
    // The photo's title inside an attribute value, where a double quote
    // would end it: it goes in as "&quot;".
    PhotoTitleInAttribute,
    PhotoComment,
};

// Literal text, or the place of one value (of photo k for the photo's values).
struct LinePiece {
    QString literal;
    std::optional<PageValue> value;
    qint16 k = 0;
};

using PageLine = QList<LinePiece>;
using PageModel = QList<PageLine>;

inline LinePiece Literal(const QString& text) {
    return {text, std::nullopt, 0};
}
inline LinePiece ValueOf(PageValue value, qint16 k = 0) {
    return {QString(), value, k};
}

// A text inside a double-quoted attribute value: a typed double quote would
// end the value early, so it is written as "&quot;"; nothing else changes.
QString AttributeText(const QString& text);

// The text that the value takes in a page line of this album.
QString ValueText(const LinePiece& piece, const AlbumState& album);

// The line's text for this album; a value that holds CR LF keeps it.
QString LineText(const PageLine& line, const AlbumState& album);

// Every line of the page for this album, in the order of writing.
QStringList LinesOf(const PageModel& model, const AlbumState& album);

// The page file's bytes for these lines: Windows-1251, CR LF after every
// line. No value when the code page's converter fails.
std::optional<QByteArray> PageBytes(const QStringList& lines);
