#include "platform/disk/folder_listing.h"

#include "platform/disk/folder_paths.h"
#include "platform/disk/native_names.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#endif

namespace {

// The endings of which a name must have one; an empty one lets every name pass.
QStringList EndingsOf(const QStringList& patterns) {
    QStringList endings;
    for (const QString& pattern : patterns) {
        Q_ASSERT(pattern.startsWith(QLatin1Char('*')));
        endings.append(pattern.mid(1));
    }
    return endings;
}

bool Matches(const QString& name, const QStringList& endings) {
    for (const QString& ending : endings) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

#ifdef Q_OS_UNIX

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
        else if (Matches(name, endings))
            listing.files.append(name);
        return true;
    });
    return listing;
}

#else

// Names there are UTF-16 and always usable.
FolderListing ReadFolder(const QString& folder, const QStringList& endings) {
    FolderListing listing;
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            listing.folders.append(info.fileName());
        else if (Matches(info.fileName(), endings))
            listing.files.append(info.fileName());
    }
    return listing;
}

#endif

// One per thread, as a collator serves one thread at a time; built once, as
// opening an ICU collator costs more than sorting a small folder.
const QCollator& DisplayCollator() {
    thread_local const QCollator collator = [] {
        // Russian is the program's language; a fixed locale also keeps the
        // order the same whatever the system's locale is.
        QCollator made{QLocale(QLocale::Russian, QLocale::Russia)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    return collator;
}

struct Keyed {
    QCollatorSortKey key;
    qsizetype index;
};

// The collator's order; names equal to it but for letter case by code units.
struct KeyOrder {
    const QStringList& names;
    bool operator()(const Keyed& a, const Keyed& b) const {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : names[a.index] < names[b.index];
    }
};

// The sort keys of names[begin, end) with their places, sorted. Keys compare
// by bytes: comparing the collator's way at every step would cost several
// times more in a large folder.
std::vector<Keyed> SortedKeysOf(const QStringList& names, qsizetype begin, qsizetype end) {
    std::vector<Keyed> keyed;
    keyed.reserve(end - begin);
    const QCollator& collator = DisplayCollator();
    for (qsizetype i = begin; i < end; ++i)
        keyed.push_back({collator.sortKey(names[i]), i});
    std::sort(keyed.begin(), keyed.end(), KeyOrder{names});
    return keyed;
}

// A large list is sorted in pieces side by side, which are then merged: a
// folder of 40 000 names sorts in about a third of the time of one thread.
// Every helper has ended when this returns.
std::vector<Keyed> SortedKeysOf(const QStringList& names) {
    constexpr qsizetype NamesPerThread = 2048;
    // The cores this process may run on, which a pinned process limits.
    const qsizetype threads =
        std::clamp<qsizetype>(names.size() / NamesPerThread, 1, QThread::idealThreadCount());
    const auto boundary = [&names, threads](qsizetype piece) {
        return names.size() * piece / threads;
    };
    std::vector<std::vector<Keyed>> pieces(threads);
    std::vector<std::thread> helpers;
    for (qsizetype piece = 1; piece < threads; ++piece) {
        helpers.emplace_back([&pieces, &names, &boundary, piece] {
            pieces[piece] = SortedKeysOf(names, boundary(piece), boundary(piece + 1));
        });
    }
    pieces[0] = SortedKeysOf(names, 0, boundary(1));
    for (std::thread& helper : helpers)
        helper.join();
    std::vector<Keyed> keyed = std::move(pieces[0]);
    keyed.reserve(names.size());
    for (qsizetype piece = 1; piece < threads; ++piece) {
        const qsizetype sortedPart = keyed.size();
        keyed.insert(keyed.end(), pieces[piece].begin(), pieces[piece].end());
        std::inplace_merge(keyed.begin(), keyed.begin() + sortedPart, keyed.end(), KeyOrder{names});
    }
    return keyed;
}

} // namespace

FolderListing ListFolder(const QString& folder, const QStringList& patterns) {
    FolderListing listing = ReadFolder(folder, EndingsOf(patterns));
    SortForDisplay(listing.folders);
    SortForDisplay(listing.files);
    return listing;
}

QStringList ListFiles(const QString& folder, const QStringList& patterns) {
    return ListFolder(folder, patterns).files;
}

void SortForDisplay(QStringList& names) {
    const std::vector<Keyed> keyed = SortedKeysOf(names);
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& entry : keyed)
        sorted.append(std::move(names[entry.index]));
    names = std::move(sorted);
}

#ifdef Q_OS_UNIX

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

#else

QStringList EntryNames(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

bool IsEmptyFolder(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

#endif
