#include "platform/disk/folder_entries.h"

#include "platform/disk/windows/item_handles.h"
#include "platform/disk/windows/wide_paths.h"

#include "platform/disk/folder_paths.h"

namespace {

// A link or junction is what it leads to, as on other systems; one that
// leads nowhere is neither file nor folder.
EntryKind KindOf(const QString& folder, const WIN32_FIND_DATAW& entry) {
    const DWORD attributes = entry.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        const HANDLE handle =
            OpenItem(folder + u'/' + FromWide(entry.cFileName), FILE_READ_ATTRIBUTES, true);
        if (handle == INVALID_HANDLE_VALUE)
            return EntryKind::Other;
        const std::optional<ItemInfo> info = InfoOf(handle);
        CloseHandle(handle);
        if (!info)
            return EntryKind::Other;
        if (info->kind == ItemKind::File)
            return EntryKind::File;
        return info->kind == ItemKind::Folder ? EntryKind::Folder : EntryKind::Other;
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? EntryKind::Folder : EntryKind::File;
}

// Calls `visit(entry)` for each entry but "." and "..", until it returns
// false. False when the folder cannot be read.
template <typename Visit> bool VisitEntries(const QString& folder, Visit visit) {
    std::wstring pattern = WidePath(folder);
    if (pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        const wchar_t* name = entry.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0')))
            continue;
        if (!visit(entry))
            break;
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return true;
}

} // namespace

// Hidden are the entries Windows hides and, as elsewhere, those whose name
// begins with a dot.
FolderListing ReadFolder(const QString& folder, const QStringList& endings) {
    FolderListing listing;
    const QString base = WithoutFinalSlash(folder);
    VisitEntries(folder, [&](const WIN32_FIND_DATAW& entry) {
        if (entry.cFileName[0] == L'.' ||
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            return true;
        AddListed(listing, FromWide(entry.cFileName), KindOf(base, entry), endings);
        return true;
    });
    return listing;
}

QStringList EntryNames(const QString& folder) {
    QStringList names;
    VisitEntries(folder, [&](const WIN32_FIND_DATAW& entry) {
        names.append(FromWide(entry.cFileName));
        return true;
    });
    return names;
}

bool IsEmptyFolder(const QString& folder) {
    bool empty = true;
    VisitEntries(folder, [&](const WIN32_FIND_DATAW&) { return empty = false; });
    return empty;
}
