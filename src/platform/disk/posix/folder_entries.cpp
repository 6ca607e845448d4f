#include "platform/disk/folder_entries.h"

#include "platform/disk/posix/native_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The entry's type as the directory gives it; only links, and file systems
// that give no type, cost a stat. A broken link is neither file nor folder.
EntryKind KindOf(int folderFd, const dirent* entry) {
    switch (entry->d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0)
            return EntryKind::Other;
        if (S_ISREG(info.st_mode))
            return EntryKind::File;
        return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
    }
    default:
        return EntryKind::Other;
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
        AddListed(listing, NameFromNative(entry->d_name), KindOf(folderFd, entry), endings);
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
