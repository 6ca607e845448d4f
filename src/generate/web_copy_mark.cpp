#include "generate/web_copy_mark.h"

#include "platform/disk/read_file.h"

#include <QFile>

namespace {

// APP15: no camera or editor of note writes it, and its name inside tells it
// from any other program's.
constexpr uchar MarkMarker = 0xEF;
constexpr uchar JfifMarker = 0xE0;
const QByteArray Identifier("KADRIX web copy\0", 16);
constexpr char Version = 1;
// The identifier, the version, the photo's area (four 16-bit numbers) and
// the colour's three components.
constexpr int PayloadSize = 16 + 1 + 8 + 3;
// The mark stands among the first segments; a copy's JFIF header is 18 bytes.
constexpr qint64 HeadBytes = 4096;

void AppendBig16(QByteArray& bytes, int value) {
    bytes.append(char(value >> 8 & 0xFF));
    bytes.append(char(value & 0xFF));
}

int Big16(const QByteArray& bytes, qsizetype at) {
    return uchar(bytes[at]) << 8 | uchar(bytes[at + 1]);
}

QByteArray MarkSegment(const WebCopyMark& mark) {
    QByteArray segment;
    segment.append(char(0xFF));
    segment.append(char(MarkMarker));
    AppendBig16(segment, 2 + PayloadSize);
    segment += Identifier;
    segment.append(Version);
    for (int value : {mark.photo.x(), mark.photo.y(), mark.photo.width(), mark.photo.height()})
        AppendBig16(segment, value);
    for (int component : {mark.background.red(), mark.background.green(), mark.background.blue()})
        segment.append(char(component));
    return segment;
}

std::optional<WebCopyMark> MarkFrom(const QByteArray& bytes, qsizetype body) {
    if (bytes.mid(body, Identifier.size()) != Identifier || bytes[body + 16] != Version)
        return std::nullopt;
    const qsizetype at = body + 17;
    const QRect photo(Big16(bytes, at), Big16(bytes, at + 2), Big16(bytes, at + 4),
                      Big16(bytes, at + 6));
    const QColor background{uchar(bytes[at + 8]), uchar(bytes[at + 9]), uchar(bytes[at + 10])};
    return WebCopyMark{photo, background};
}

bool IsSegmentAt(const QByteArray& jpeg, qsizetype at) {
    return at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF &&
           at + 2 + Big16(jpeg, at + 2) <= jpeg.size();
}

} // namespace

bool FramesPhoto(const WebCopyMark& mark, QSize copy) {
    const QRect box(QPoint(0, 0), copy);
    return !mark.photo.isEmpty() && box.contains(mark.photo) && mark.photo != box;
}

QByteArray WithWebCopyMark(const QByteArray& jpeg, const WebCopyMark& mark) {
    qsizetype at = 2;
    if (IsSegmentAt(jpeg, at) && uchar(jpeg[at + 1]) == JfifMarker)
        at += 2 + Big16(jpeg, at + 2);
    return jpeg.left(at) + MarkSegment(mark) + jpeg.mid(at);
}

std::optional<WebCopyMark> WebCopyMarkOf(const QByteArray& jpeg) {
    if (!jpeg.startsWith("\xFF\xD8"))
        return std::nullopt;
    // The application segments before the picture's own; the mark is among
    // the first two as the program writes it.
    for (qsizetype at = 2; IsSegmentAt(jpeg, at); at += 2 + Big16(jpeg, at + 2)) {
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker < JfifMarker || marker > MarkMarker)
            break;
        if (marker == MarkMarker && Big16(jpeg, at + 2) == 2 + PayloadSize)
            return MarkFrom(jpeg, at + 4);
    }
    return std::nullopt;
}

std::optional<WebCopyMark> WebCopyMarkOfFile(const QString& path) {
    QFile file;
    if (!OpenForReading(path, file))
        return std::nullopt;
    return WebCopyMarkOf(file.read(HeadBytes));
}
