#include "platform/disk/folder_entries.h"

#include "platform/disk/posix/native_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

enum class Kind { File, Folder, Other };

// The entry's type as the directory gives it; only links, and file systems
// that give no type, cost a stat. A broken link is neither file nor folder.
Kind KindOf(int folderFd, const dirent* entry) {
    switch (entry->d_type) {
    case DT_REG:
        return Kind::File;
    case DT_DIR:
        return Kind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0)
            return Kind::Other;
        if (S_ISREG(info.st_mode))
            return Kind::File;
        return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
    }
    default:
        return Kind::Other;
    }
}

// Calls `visit(folderFd, entry)` for each entry but "." and "..", until it
// returns false. False when the folder cannot be read.
template <typename Visit> bool VisitEntries(const QString& folder, Visit visit) {
    DIR* dir = ::opendir(NativePath(folder).constData());
    if (!dir)
        return false;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (!visit(folderFd, entry))
            break;
    }
    ::closedir(dir);
    return true;
}

} // namespace

// One readdir pass over the raw names, each decoded so that it reaches its
// own entry again.
FolderListing ReadFolder(const QString& folder, const QStringList& endings) {
    FolderListing listing;
    VisitEntries(folder, [&](int folderFd, const dirent* entry) {
        // Hidden entries.
        if (entry->d_name[0] == '.')
            return true;
        const Kind kind = KindOf(folderFd, entry);
        if (kind == Kind::Other)
            return true;
        const QString name = NameFromNative(entry->d_name);
        if (kind == Kind::Folder)
            listing.folders.append(name);
        else if (MatchesEnding(name, endings))
            listing.files.append(name);
        return true;
    });
    return listing;
}

QStringList EntryNames(const QString& folder) {
    QStringList names;
    VisitEntries(folder, [&](int, const dirent* entry) {
        names.append(NameFromNative(entry->d_name));
        return true;
    });
    return names;
}

bool IsEmptyFolder(const QString& folder) {
    bool empty = true;
    VisitEntries(folder, [&](int, const dirent*) { return empty = false; });
    return empty;
}
