#include "platform/windows1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// One converter for the program's single thread, opened on first use.
UConverter* Converter() {
    static const std::unique_ptr<UConverter, ConverterCloser> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* opened = ucnv_open("windows-1251", &status);
        Q_ASSERT_X(U_SUCCESS(status), "ToWindows1251", "ICU lacks the windows-1251 converter");
        ucnv_setFromUCallBack(opened, UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr,
                              nullptr, &status);
        return std::unique_ptr<UConverter, ConverterCloser>(opened);
    }();
    return converter.get();
}

} // namespace

QByteArray ToWindows1251(const QString& text) {
    if (text.isEmpty())
        return {};
    UConverter* converter = Converter();
    ucnv_resetFromUnicode(converter);
    // A character takes one byte, or at most "&#1114111;" (10 bytes) when escaped.
    QByteArray bytes(text.size() * 10 + 16, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter, bytes.data(), bytes.size(),
                        reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    Q_ASSERT(U_SUCCESS(status));
    bytes.truncate(length);
    return bytes;
}
