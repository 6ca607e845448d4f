/*
 * Carries names between the disk's bytes and the toolkit's UTF-16 text, with ICU's macros doing
 * the coding. Bytes that are no UTF-8 pass through the text as lone low surrogates, and the way
 * back recognises them by their range. Text made for showing gives up that way back and puts a
 * replacement character there.
 */
#include "platform/disk/posix/native_names.h"

#include "platform/disk/folder_paths.h"
#include "platform/disk/native_names.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace {

constexpr char16_t EscapeBase = 0xDC00;
// An ill-formed byte is 0x80 or above, as a lower one is valid UTF-8 by itself, so 128 units cover
// them.
constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;
constexpr char16_t Replacement = 0xFFFD;

bool IsEscape(char16_t unit) {
    return unit >= FirstEscape && unit <= LastEscape;
}

void AppendUtf8(QByteArray& bytes, UChar32 c) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    // c is always a scalar value here: never a surrogate.
    U8_APPEND_UNSAFE(buffer, length, c);
    bytes.append(buffer, length);
}

} // namespace

QString NameFromNative(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t size = int32_t(bytes.size());
    for (int32_t i = 0; i < size;) {
        const int32_t start = i;
        UChar32 c = 0;
        // ICU's decoder steps over a maximal ill-formed part (surrogates and
        // overlong forms included) and says so with a negative c.
        U8_NEXT(data, i, size, c);
        if (c < 0) {
            // One unit for each byte of the ill-formed part: a lone 0xE9 becomes 0xDC00 + 0xE9 =
            // U+DCE9, which NativeName turns back into 0xE9.
            for (int32_t k = start; k < i; ++k)
                text.append(QChar(char16_t(EscapeBase + data[k])));
        } else if (U_IS_BMP(c)) {
            text.append(QChar(char16_t(c)));
        } else {
            text.append(QChar(char16_t(U16_LEAD(c))));
            text.append(QChar(char16_t(U16_TRAIL(c))));
        }
    }
    return text;
}

QByteArray NativeName(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
        } else if (IsEscape(unit)) {
            bytes.append(char(unit - EscapeBase));
        } else if (U16_IS_LEAD(unit) && i + 1 < size && U16_IS_TRAIL(text[i + 1].unicode())) {
            AppendUtf8(bytes, U16_GET_SUPPLEMENTARY(unit, text[i + 1].unicode()));
            // The trail must be skipped with its lead: U+1F480 is D83D DC80, and DC80 met alone in
            // the next turn would pass for an escape.
            ++i;
        } else {
            // The swap keeps surrogates out of AppendUtf8, whose macro checks nothing.
            AppendUtf8(bytes, U16_IS_SURROGATE(unit) ? Replacement : unit);
        }
    }
    return bytes;
}

// For showing only: different bytes all become U+FFFD, so the result may no longer lead to the
// file.
QString ReadableName(const QString& name) {
    QString readable = name;
    for (qsizetype i = 0; i < readable.size(); ++i) {
        const char16_t unit = readable[i].unicode();
        // The trail of a pair is no escape, whatever its value.
        if (U16_IS_LEAD(unit) && i + 1 < readable.size() && U16_IS_TRAIL(readable[i + 1].unicode()))
            ++i;
        else if (IsEscape(unit))
            readable[i] = QChar(Replacement);
    }
    return readable;
}

QByteArray NativePath(const QString& path) {
    return NativeName(WithoutFinalSlash(path));
}
