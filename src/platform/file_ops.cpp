/*
 * Copies, renames and creates items, reporting a failure as an operation, a path and a reason, and
 * success as an empty result. The work goes through std::filesystem with error codes, except that
 * Linux first tries a rename that the kernel itself refuses when the target exists. Renaming and
 * folder creation treat a taken path as a failure, while copying overwrites it.
 */
#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <stdio.h>
#endif

namespace {

std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Keeps the slash of a root: "/" is too short to cut and "C:/" ends in ":/", while "a/b//" becomes
// "a/b".
QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1String(":/")))
        path.chop(1);
    return path;
}

// A code of another category has numbers of its own, so its text comes from the category itself.
QString ReasonOf(const std::error_code& code) {
    if (code.category() == std::system_category() || code.category() == std::generic_category())
        return qt_error_string(code.value());
    return QString::fromStdString(code.message());
}

} // namespace

FileResult CopyPlainFile(const QString& source, const QString& destination) {
    std::error_code code;
    std::filesystem::copy_file(NativePath(source), NativePath(destination),
                               std::filesystem::copy_options::overwrite_existing, code);
    if (code)
        return FileFailure{QStringLiteral("Не удалось скопировать файл %1 в").arg(QDir::toNativeSeparators(source)),
                           destination, ReasonOf(code)};
    return std::nullopt;
}

FileResult RenameItem(const QString& oldPath, const QString& newPath) {
    const QString from = WithoutTrailingSlash(oldPath);
    const QString to = WithoutTrailingSlash(newPath);
    const QString operation =
        QStringLiteral("Не удалось переименовать %1 в").arg(QDir::toNativeSeparators(from));
#ifdef Q_OS_LINUX
    // rename(2) silently replaces an existing file; renameat2 with
    // RENAME_NOREPLACE refuses atomically instead.
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(),
                    RENAME_NOREPLACE) == 0)
        return std::nullopt;
    // EINVAL and ENOSYS lead to the fallback below; any other error, EEXIST for a taken name
    // included, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return FileFailure{operation, to, qt_error_string(errno)};
    // The file system cannot rename without replacing: check, then rename.
#endif
    // exists() follows a link, so a link whose target is gone shows only through isSymLink().
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return FileFailure{operation, to, qt_error_string(EEXIST)};
    std::error_code code;
    std::filesystem::rename(NativePath(from), NativePath(to), code);
    if (code)
        return FileFailure{operation, to, ReasonOf(code)};
    return std::nullopt;
}

FileResult CreateFolder(const QString& path) {
    const QString folder = WithoutTrailingSlash(path);
    std::error_code code;
    const bool created = std::filesystem::create_directory(NativePath(folder), code);
    if (code)
        return FileFailure{QStringLiteral("Не удалось создать папку"), folder, ReasonOf(code)};
    // create_directory reports an existing folder as false without an error code, so that case
    // gets its own failure.
    if (!created)
        return FileFailure{QStringLiteral("Не удалось создать папку"), folder,
                           qt_error_string(EEXIST)};
    return std::nullopt;
}
