#include "format/page_reader.h"

#include "format/windows1251.h"

#include <QStringView>

#include <array>
#include <optional>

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

// Where a value of the record is kept while the page is matched: the album's
// three values, then each photo's title and comment.
constexpr int PhotoSlots = MaxPhotos + 1;
constexpr int SlotCount = 3 + 2 * PhotoSlots;

int SlotOf(const LinePiece& piece) {
    switch (*piece.value) {
    case PageValue::AlbumTitle:
        return 0;
    case PageValue::AlbumDescription:
        return 1;
    case PageValue::Colour:
        return 2;
    case PageValue::PhotoTitle:
    case PageValue::PhotoTitleInAttribute:
        return 3 + piece.k;
    case PageValue::PhotoComment:
        return 3 + PhotoSlots + piece.k;
    }
    return 0;
}

bool InAttribute(const LinePiece& piece) {
    return *piece.value == PageValue::PhotoTitleInAttribute;
}

// A value as the page holds it where it was met first: a part of the page's
// text, and whether it stands there inside an attribute.
struct MetValue {
    QStringView text;
    bool inAttribute = false;
};

void Store(const LinePiece& piece, const MetValue& met, AlbumState& album) {
    const QString text = met.inAttribute ? FromAttribute(met.text) : met.text.toString();
    switch (*piece.value) {
    case PageValue::AlbumTitle:
        album.AlbumTitle = text;
        break;
    case PageValue::AlbumDescription:
        album.AlbumDescription = text;
        break;
    case PageValue::Colour:
        album.BackRed = text.mid(1, 2).toInt(nullptr, 16);
        album.BackGreen = text.mid(3, 2).toInt(nullptr, 16);
        album.BackBlue = text.mid(5, 2).toInt(nullptr, 16);
        break;
    case PageValue::PhotoTitle:
    case PageValue::PhotoTitleInAttribute:
        album.PhotoTitles[piece.k] = text;
        break;
    case PageValue::PhotoComment:
        album.PhotoComments[piece.k] = text;
        break;
    }
}

// Matches the pieces from `index` on against the text from `at` on. A value
// met before (the album title twice, a photo's title in its attribute) must
// read as it was written the first time; a value met first may end at any
// place where the literal after it follows, and the first place that lets
// the rest of the page match wins. Values are held as parts of the page, never
// copied, and every character looked at is paid from a budget in proportion
// to the page's size: a page crafted to make this search long is given up
// once the budget is spent, so reading takes time in proportion to the page.
class Matcher {
public:
    Matcher(const QList<LinePiece>& pieces, QStringView text)
        : pieces(pieces), text(text), workLeft(WorkPerCharacter * (text.size() + 1024)) {}

    // Every literal can be found in order: what any match needs, and a page
    // of another shape is refused by it in one pass.
    bool literalsInOrder() {
        qsizetype at = 0;
        for (const LinePiece& piece : pieces) {
            if (piece.value)
                continue;
            const qsizetype found = find(piece.literal, at);
            if (found < 0)
                return false;
            at = found + piece.literal.size();
        }
        return true;
    }

    bool match(qsizetype index, qsizetype at) {
        if (workLeft < 0)
            return false;
        if (index == pieces.size())
            return at == text.size();
        const LinePiece& piece = pieces[index];
        if (!piece.value)
            return startsWith(at, piece.literal) && match(index + 1, at + piece.literal.size());
        const std::optional<MetValue>& known = met[SlotOf(piece)];
        if (known) {
            const qsizetype length = knownLength(*known, InAttribute(piece), at);
            return length >= 0 && match(index + 1, at + length);
        }
        return matchNewValue(index, at);
    }

    void storeInto(AlbumState& album) const {
        QList<bool> stored(SlotCount, false);
        for (const LinePiece& piece : pieces) {
            if (!piece.value || stored[SlotOf(piece)])
                continue;
            stored[SlotOf(piece)] = true;
            Store(piece, *met[SlotOf(piece)], album);
        }
    }

private:
    // Enough for every value to be looked at a few times over.
    static constexpr qint64 WorkPerCharacter = 8;

    qsizetype find(const QString& literal, qsizetype from) {
        const qsizetype found = text.indexOf(literal, from);
        workLeft -= (found < 0 ? text.size() : found + literal.size()) - from;
        return found;
    }

    bool startsWith(qsizetype at, const QString& literal) {
        workLeft -= literal.size();
        return text.sliced(at).startsWith(literal);
    }

    bool matchNewValue(qsizetype index, qsizetype at) {
        const LinePiece& piece = pieces[index];
        const QString next = index + 1 < pieces.size() && !pieces[index + 1].value
                                 ? pieces[index + 1].literal
                                 : QString();
        std::optional<MetValue>& slot = met[SlotOf(piece)];
        for (qsizetype end = find(next, at); end >= 0 && workLeft >= 0;
             end = next.isEmpty() ? -1 : find(next, end + 1)) {
            const QStringView value = text.sliced(at, end - at);
            const Fit fit = fits(piece, value);
            if (fit == Fit::NeverLonger)
                break;
            if (fit == Fit::No)
                continue;
            slot = MetValue{value, InAttribute(piece)};
            if (match(index + 1, end))
                return true;
            slot.reset();
        }
        return false;
    }

    // The length of the text at `at` that reads as the value met before, in
    // the form this place writes it; -1 when the text there differs. Compared
    // as it goes, stopping at the first difference.
    qsizetype knownLength(const MetValue& known, bool inAttribute, qsizetype at) {
        const QLatin1String quote("&quot;");
        if (known.inAttribute == inAttribute) {
            workLeft -= known.text.size();
            return text.sliced(at).startsWith(known.text) ? known.text.size() : -1;
        }
        // Written plainly before and in an attribute here, or the other way
        // round: a double quote stands for "&quot;".
        const QStringView plain = known.inAttribute ? text.sliced(at) : known.text;
        const QStringView quoted = known.inAttribute ? known.text : text.sliced(at);
        qsizetype p = 0;
        qsizetype q = 0;
        while (known.inAttribute ? q < quoted.size() : p < plain.size()) {
            --workLeft;
            if (p >= plain.size() || q >= quoted.size())
                return -1;
            if (plain[p] == u'"') {
                if (!quoted.sliced(q).startsWith(quote))
                    return -1;
                q += quote.size();
            } else if (plain[p] != quoted[q]) {
                return -1;
            } else {
                ++q;
            }
            ++p;
        }
        return known.inAttribute ? p : q;
    }

    enum class Fit { Yes, No, NeverLonger };

    static Fit fits(const LinePiece& piece, QStringView value) {
        if (*piece.value == PageValue::Colour) {
            if (value.size() != 7)
                return value.size() > 7 ? Fit::NeverLonger : Fit::No;
            return value.startsWith(u'#') ? Fit::Yes : Fit::NeverLonger;
        }
        if (*piece.value == PageValue::PhotoTitleInAttribute && value.contains(u'"'))
            return Fit::NeverLonger;
        return Fit::Yes;
    }

    const QList<LinePiece>& pieces;
    QStringView text;
    std::array<std::optional<MetValue>, SlotCount> met;
    qint64 workLeft;
};

} // namespace

bool ReadPage(const QByteArray& bytes, const PageModel& model, AlbumState& album) {
    const std::optional<QString> text = FromWindows1251(bytes);
    if (!text)
        return false;
    const QList<LinePiece> pieces = Pieces(model);
    Matcher matcher(pieces, *text);
    if (!matcher.literalsInOrder() || !matcher.match(0, 0))
        return false;
    AlbumState read = album;
    matcher.storeInto(read);
    // What was read must give the very same bytes again: a colour in lower
    // case or a reference the writer would not make is not the format.
    if (PageBytes(LinesOf(model, read)) != bytes)
        return false;
    album = read;
    return true;
}
