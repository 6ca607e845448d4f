/*
 * Turns a page model into text and then into file bytes: each piece yields its literal or a value
 * from the album record, pieces join into lines, and lines into one encoded page.
 */
#include "format/page_model.h"

#include "format/page_text.h"
#include "format/windows1251.h"

QString AttributeText(const QString& text) {
    // The replacement works in place, so it is made on a copy and the album's own title keeps its
    // quotes.
    return QString(text).replace(u'"', QLatin1String("&quot;"));
}

QString ValueText(const LinePiece& piece, const AlbumState& album) {
    if (!piece.value)
        return piece.literal;
    switch (*piece.value) {
    case PageValue::AlbumTitle:
        return album.AlbumTitle;
    case PageValue::AlbumDescription:
        return album.AlbumDescription;
    case PageValue::Colour:
        return ColourText(album.BackRed, album.BackGreen, album.BackBlue);
    case PageValue::PhotoTitle:
        // The piece's k indexes the record directly, with no range check here; the model's builder
        // must give a valid place.
        return album.PhotoTitles[piece.k];
    case PageValue::PhotoTitleInAttribute:
        return AttributeText(album.PhotoTitles[piece.k]);
    case PageValue::PhotoComment:
        return album.PhotoComments[piece.k];
    }
    return QString();
}

QString LineText(const PageLine& line, const AlbumState& album) {
    // Album texts are joined, never passed through arg(), so that a "%1"
    // typed by the user stays as it is.
    QString text;
    for (const LinePiece& piece : line)
        text += ValueText(piece, album);
    return text;
}

QStringList LinesOf(const PageModel& model, const AlbumState& album) {
    QStringList lines;
    lines.reserve(model.size());
    for (const PageLine& line : model)
        lines.append(LineText(line, album));
    return lines;
}

std::optional<QByteArray> PageBytes(const QStringList& lines) {
    QString text;
    // The last line gets its line end too: lines a and b become a, CR LF, b, CR LF.
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return ToWindows1251(text);
}
