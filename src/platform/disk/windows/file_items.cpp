#include "platform/disk/file_items.h"

#include "platform/disk/folder_paths.h"
#include "platform/disk/windows/item_handles.h"
#include "platform/disk/windows/wide_paths.h"

#include <vector>

namespace {

std::optional<ItemInfo> InfoAt(const QString& path, bool followLinks) {
    const HANDLE handle = OpenItem(path, FILE_READ_ATTRIBUTES, followLinks);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<ItemInfo> info = InfoOf(handle);
    CloseHandle(handle);
    return info;
}

// The kind of an item that this user may not open even for its attributes,
// from the folder's record of it.
ItemKind RecordedKindOf(const QString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data))
        return ItemKind::Missing;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return ItemKind::Link;
    return data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? ItemKind::Folder : ItemKind::File;
}

ItemKind KindAt(const QString& path, bool followLinks) {
    if (const std::optional<ItemInfo> info = InfoAt(path, followLinks))
        return info->kind;
    if (IsMissingError(GetLastError()) || followLinks)
        return ItemKind::Missing;
    return RecordedKindOf(path);
}

} // namespace

ItemKind KindOf(const QString& path) {
    return KindAt(path, false);
}

ItemFacts FactsOf(const QString& path) {
    ItemFacts facts;
    const std::optional<ItemInfo> own = InfoAt(path, false);
    facts.kind = own ? own->kind : KindAt(path, false);
    if (own)
        facts.identity = own->identity;
    const std::optional<ItemInfo> target = facts.kind == ItemKind::Link ? InfoAt(path, true) : own;
    facts.targetKind =
        target ? target->kind : (facts.kind == ItemKind::Link ? ItemKind::Missing : facts.kind);
    if (target)
        facts.targetIdentity = target->identity;
    return facts;
}

std::optional<ItemIdentity> IdentityOf(const QString& path) {
    const std::optional<ItemInfo> info = InfoAt(path, false);
    return info ? std::optional(info->identity) : std::nullopt;
}

std::optional<ItemIdentity> TargetIdentityOf(const QString& path) {
    const std::optional<ItemInfo> info = InfoAt(path, true);
    return info ? std::optional(info->identity) : std::nullopt;
}

bool IsMountPoint(const QString& folder) {
    const std::wstring path = WidePath(folder);
    std::vector<wchar_t> volume(path.size() + 2);
    if (!GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size())))
        return false;
    std::wstring root = volume.data();
    while (!root.empty() && root.back() == L'\\')
        root.pop_back();
    std::wstring own = path;
    while (!own.empty() && own.back() == L'\\')
        own.pop_back();
    return CompareStringOrdinal(root.c_str(), int(root.size()), own.c_str(), int(own.size()),
                                TRUE) == CSTR_EQUAL;
}

bool CanChangeEntries(const QString& folder) {
    const HANDLE handle = OpenItem(folder, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, true);
    if (handle == INVALID_HANDLE_VALUE) {
        // A program holds the folder open to add entries (the folder lock,
        // this program's own among them): the rights are not asked this way,
        // and the step that writes tells its reason.
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return true;
}

bool CanRead(const QString& path) {
    const HANDLE handle = OpenItem(path, GENERIC_READ, true);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return true;
    }
    // A file another program holds open without sharing is readable, only not
    // now: the step that reads it tells that reason.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

qint64 FileSizeOf(const QString& path) {
    const std::optional<ItemInfo> info = InfoAt(path, true);
    return info && info->kind == ItemKind::File ? info->stamp.size : 0;
}

int NameLimitOf(const QString& folder) {
    const std::wstring path = WidePath(folder);
    std::vector<wchar_t> volume(path.size() + 2);
    DWORD longest = 0;
    if (GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size())) &&
        GetVolumeInformationW(volume.data(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) &&
        longest > 0)
        return int(longest);
    return MAX_PATH - 5;
}

int PathLimit() {
    // The long form takes 32 767 units, its own prefix ("\\?\UNC\") included.
    return 32767 - 8;
}

qsizetype EncodedSize(const QString& path) {
    // Names are kept as UTF-16 units.
    return path.size();
}
