/*
 * Gives the process's current folder with forward slashes and without the long-path prefix, and
 * takes Qt's answer when Windows fails or the folder grew longer between the two calls.
 */
#include "platform/disk/folder_paths.h"

#include "platform/disk/windows/wide_paths.h"

#include <QDir>

#include <vector>

#include <windows.h>

QString CurrentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> folder(size + 1);
    const DWORD length = GetCurrentDirectoryW(DWORD(folder.size()), folder.data());
    if (length == 0 || length >= folder.size())
        return QDir::currentPath();
    QString path = QDir::fromNativeSeparators(FromWide(folder.data(), length));
    if (path.startsWith(QStringLiteral("//?/")))
        path = path.mid(4);
    return path;
}
