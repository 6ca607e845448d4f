#include "format/windows1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <memory>
#include <utility>

namespace {

// Writes "&#N;" for a code point the code page lacks. ICU's own escape
// callback skips the default-ignorable code points (joiners, variation
// selectors, tags) and writes a lone surrogate's own value; this one keeps
// every code point, and a lone surrogate, which no page can hold, as U+FFFD.
void EscapeEveryCodePoint(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                          UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR)
        return; // a reset, close or clone: nothing to write
    const UChar32 kept = U_IS_SURROGATE(codePoint) ? 0xFFFD : codePoint;
    const QByteArray reference = "&#" + QByteArray::number(kept) + ';';
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, reference.constData(), int32_t(reference.size()), 0, status);
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter() {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-1251", &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setFromUCallBack(converter.get(), EscapeEveryCodePoint, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// One converter for the program's single thread, opened on first use; null
// when it cannot be opened.
UConverter* SharedConverter() {
    static const Converter converter = OpenConverter();
    return converter.get();
}

// The code point of the reference "&#N;" at `at`, and its length, when
// ToWindows1251 could have written it.
std::optional<std::pair<char32_t, qsizetype>> WrittenReference(const QString& text, qsizetype at) {
    qsizetype end = at + 2;
    if (end >= text.size() || text[end] < u'1' || text[end] > u'9')
        return std::nullopt;
    char32_t codePoint = 0;
    for (; end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80; ++end) {
        codePoint = codePoint * 10 + (text[end].unicode() - u'0');
        if (codePoint > 0x10FFFF)
            return std::nullopt;
    }
    if (end >= text.size() || text[end] != u';' || U_IS_SURROGATE(codePoint))
        return std::nullopt;
    const QString character = QString::fromUcs4(&codePoint, 1);
    const std::optional<QByteArray> written = ToWindows1251(character);
    if (!written || !written->startsWith("&#"))
        return std::nullopt;
    return std::pair{codePoint, end + 1 - at};
}

} // namespace

std::optional<QByteArray> ToWindows1251(const QString& text) {
    UConverter* converter = SharedConverter();
    if (!converter)
        return std::nullopt;
    if (text.isEmpty())
        return QByteArray();
    ucnv_resetFromUnicode(converter);
    // A character takes one byte, or at most "&#1114111;" (10 bytes) when escaped.
    QByteArray bytes(text.size() * 10 + 16, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()),
                                           int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(length);
    return bytes;
}

std::optional<QString> FromWindows1251(const QByteArray& bytes) {
    UConverter* converter = SharedConverter();
    if (!converter)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    ucnv_resetToUnicode(converter);
    QString decoded(bytes.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(decoded.data()), int32_t(decoded.size()),
                      bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    decoded.truncate(length);

    QString text;
    text.reserve(decoded.size());
    for (qsizetype at = 0; at < decoded.size();) {
        if (decoded[at] == u'&' && at + 1 < decoded.size() && decoded[at + 1] == u'#') {
            if (const auto reference = WrittenReference(decoded, at)) {
                text += QString::fromUcs4(&reference->first, 1);
                at += reference->second;
                continue;
            }
        }
        text += decoded[at++];
    }
    return text;
}
