#include "format/page_reader.h"

#include "format/windows1251.h"

#include <QStringView>

namespace {

// The page as one text: literals and the places of values in turn, the line
// ends among the literals.
QList<LinePiece> Pieces(const PageModel& model) {
    QList<LinePiece> pieces;
    auto addLiteral = [&pieces](const QString& text) {
        if (!pieces.isEmpty() && !pieces.last().value)
            pieces.last().literal += text;
        else
            pieces.append(Literal(text));
    };
    for (const PageLine& line : model) {
        for (const LinePiece& piece : line) {
            if (piece.value)
                pieces.append(piece);
            else
                addLiteral(piece.literal);
        }
        addLiteral(QStringLiteral("\r\n"));
    }
    return pieces;
}

// A value's text written into an attribute, taken back.
QString FromAttribute(QStringView text) {
    return text.toString().replace(QLatin1String("&quot;"), QLatin1String("\""));
}

void Store(const LinePiece& piece, QStringView text, AlbumState& album) {
    switch (*piece.value) {
    case PageValue::AlbumTitle:
        album.AlbumTitle = text.toString();
        break;
    case PageValue::AlbumDescription:
        album.AlbumDescription = text.toString();
        break;
    case PageValue::Colour:
        album.BackRed = text.mid(1, 2).toInt(nullptr, 16);
        album.BackGreen = text.mid(3, 2).toInt(nullptr, 16);
        album.BackBlue = text.mid(5, 2).toInt(nullptr, 16);
        break;
    case PageValue::PhotoTitle:
        album.PhotoTitles[piece.k] = text.toString();
        break;
    case PageValue::PhotoTitleInAttribute:
        album.PhotoTitles[piece.k] = FromAttribute(text);
        break;
    case PageValue::PhotoComment:
        album.PhotoComments[piece.k] = text.toString();
        break;
    }
}

// Matches the pieces from `index` on against the text from `at` on. A value
// met before (the album title twice, a photo's title in its attribute) must
// read as it was written the first time; a value met first may end at any
// place where the literal after it follows, and the first place that lets
// the rest of the page match wins. A page crafted to make this search long
// is given up after a fixed number of tries.
class Matcher {
public:
    Matcher(QList<LinePiece> pieces, QStringView text, AlbumState& album)
        : pieces(std::move(pieces)), text(text), album(album) {}

    bool match(qsizetype index, qsizetype at) {
        if (--triesLeft < 0)
            return false;
        if (index == pieces.size())
            return at == text.size();
        const LinePiece& piece = pieces[index];
        if (!piece.value)
            return text.sliced(at).startsWith(piece.literal) &&
                   match(index + 1, at + piece.literal.size());
        const QString known = knownText(piece);
        if (!known.isNull())
            return text.sliced(at).startsWith(known) && match(index + 1, at + known.size());
        return matchNewValue(index, at);
    }

private:
    bool matchNewValue(qsizetype index, qsizetype at) {
        const LinePiece& piece = pieces[index];
        const QString next = index + 1 < pieces.size() && !pieces[index + 1].value
                                 ? pieces[index + 1].literal
                                 : QString();
        for (qsizetype end = text.indexOf(next, at); end >= 0;
             end = next.isEmpty() ? -1 : text.indexOf(next, end + 1)) {
            const QStringView value = text.sliced(at, end - at);
            if (!fits(piece, value))
                continue;
            const AlbumState before = album;
            Store(piece, value, album);
            known.append(index);
            if (match(index + 1, end))
                return true;
            known.removeLast();
            album = before;
            if (triesLeft < 0)
                return false;
        }
        return false;
    }

    // What the value reads as where it was met before; null the first time.
    QString knownText(const LinePiece& piece) const {
        for (qsizetype earlier : known) {
            const LinePiece& first = pieces[earlier];
            if (first.k != piece.k || !SameValue(*first.value, *piece.value))
                continue;
            return ValueText(piece, album);
        }
        return QString();
    }

    static bool SameValue(PageValue a, PageValue b) {
        auto title = [](PageValue v) {
            return v == PageValue::PhotoTitleInAttribute ? PageValue::PhotoTitle : v;
        };
        return title(a) == title(b);
    }

    static bool fits(const LinePiece& piece, QStringView value) {
        if (*piece.value == PageValue::Colour)
            return value.size() == 7 && value.startsWith(u'#');
        if (*piece.value == PageValue::PhotoTitleInAttribute)
            return !value.contains(u'"');
        return true;
    }

    const QList<LinePiece> pieces;
    QStringView text;
    AlbumState& album;
    QList<qsizetype> known;
    int triesLeft = 100000;
};

} // namespace

bool ReadPage(const QByteArray& bytes, const PageModel& model, AlbumState& album) {
    const std::optional<QString> text = FromWindows1251(bytes);
    if (!text)
        return false;
    AlbumState read = album;
    Matcher matcher(Pieces(model), *text, read);
    if (!matcher.match(0, 0))
        return false;
    // What was read must give the very same bytes again: a colour in lower
    // case or a reference the writer would not make is not the format.
    if (PageBytes(LinesOf(model, read)) != bytes)
        return false;
    album = read;
    return true;
}
