/*
 * Splits and trims paths purely as text, never checking the disk, and hands them on as the bytes
 * system calls take.
 */
#include "platform/disk/folder_paths.h"

#include "platform/disk/native_names.h"

#include <QDir>

#include <cstdlib>
#include <memory>
#include <unistd.h>

std::optional<QString> ParentFolderOf(const QString& path) {
    // The last '/' before the final character; a root or a bare name has none.
    if (path.size() < 2)
        return std::nullopt;
    // The search starts one before the end, so "/a/b/" finds index 2 and gives "/a/".
    const qsizetype slash = path.lastIndexOf(u'/', path.size() - 2);
    if (slash < 0)
        return std::nullopt;
    return path.left(slash + 1);
}

QString WithoutFinalSlash(QString path) {
    // The size check leaves a root "/" whole.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QByteArray NativePath(const QString& path) {
    return NativeName(WithoutFinalSlash(path));
}

QString CurrentFolder() {
    // Given a null buffer, getcwd allocates the result, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? NameFromNative(folder.get()) : QDir::currentPath();
}
