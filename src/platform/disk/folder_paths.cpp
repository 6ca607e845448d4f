#include "platform/disk/folder_paths.h"

std::optional<QString> ParentFolderOf(const QString& path) {
    // The last '/' before the final character; a root or a bare name has none.
    if (path.size() < 2)
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'/', path.size() - 2);
    if (slash < 0)
        return std::nullopt;
    return path.left(slash + 1);
}

QString WithoutFinalSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}
