/*
 * Turns Qt paths into the absolute, prefixed wide strings that Windows calls take, and wide text
 * back into QString. Both ways reinterpret the UTF-16 units in place of converting them, so
 * unpaired surrogates survive.
 */
#include "platform/disk/windows/wide_paths.h"

#include <QDir>

#include <cwchar>

namespace {

std::wstring ToWide(QStringView text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

std::wstring WidePath(const QString& path) {
    const QString full =
        QDir::cleanPath(QDir::isRelativePath(path) ? QDir::current().absoluteFilePath(path) : path);
    QString native = QDir::toNativeSeparators(full);
    if (native.startsWith(QStringLiteral("\\\\?\\")))
        return ToWide(native);
    // A drive's root keeps its separator: "C:" alone is the current folder there.
    if (native.size() == 2 && native[1] == u':')
        native += u'\\';
    // Tested after the "\\?\" form, which starts with two separators as well; \\server\dir becomes
    // \\?\UNC\server\dir.
    if (native.startsWith(QStringLiteral("\\\\")))
        return ToWide(QStringView(u"\\\\?\\UNC\\")) + ToWide(QStringView(native).mid(2));
    return ToWide(QStringView(u"\\\\?\\")) + ToWide(native);
}

QString FromWide(const wchar_t* text, qsizetype size) {
    return QString(reinterpret_cast<const QChar*>(text), size);
}

QString FromWide(const wchar_t* text) {
    return FromWide(text, qsizetype(std::wcslen(text)));
}
