#include "platform/windows1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <memory>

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
