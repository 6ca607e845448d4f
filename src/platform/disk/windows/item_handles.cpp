/*
 * Opens items by path and reads from the handle what they are. OpenItem decides whether a link is
 * followed, and InfoOf then describes whatever the handle holds: its kind, identity and stamp.
 * Asking the open handle rather than the path keeps these facts about one item even if the name is
 * given to another meanwhile.
 */
#include "platform/disk/windows/item_handles.h"

#include "platform/disk/windows/wide_paths.h"

namespace {

qint64 TicksOf(FILETIME time) {
    return qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// A reparse point that stands for another item: a symbolic link, a junction,
// a mount point. Others (cloud placeholders, deduplicated files) are files.
bool IsLinkTag(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // If the tag cannot be read, the item counts as a link, so it is not taken for a plain file or
    // folder.
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return true;
    return IsReparseTagNameSurrogate(tag.ReparseTag);
}

} // namespace

// FILE_FLAG_BACKUP_SEMANTICS is needed to open folders at all. The caller closes the handle, and
// reads GetLastError first when it gets INVALID_HANDLE_VALUE.
HANDLE OpenItem(const QString& path, DWORD access, bool followLinks) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return CreateFileW(WidePath(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

std::optional<ItemInfo> InfoOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    ItemInfo info;
    info.identity = {quint64(information.dwVolumeSerialNumber),
                     (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    const DWORD attributes = information.dwFileAttributes;
    // Links are tested first because a junction or a link to a folder carries the directory
    // attribute too and would otherwise pass for a folder.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkTag(handle))
        info.kind = ItemKind::Link;
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        info.kind = ItemKind::Folder;
    else if (GetFileType(handle) != FILE_TYPE_DISK)
        info.kind = ItemKind::Special;
    else
        info.kind = ItemKind::File;
    // The system's times count 100 ns; a change of the item's record (a
    // rename over it, new attributes) moves its change time.
    FILE_BASIC_INFO basic{};
    // Where the change time cannot be had, the time of the last write stands in for it.
    const qint64 changed = GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                               ? qint64(basic.ChangeTime.QuadPart)
                               : TicksOf(information.ftLastWriteTime);
    info.stamp = {qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow),
                  TicksOf(information.ftLastWriteTime) * 100, changed * 100};
    return info;
}

// Malformed names and absent drives count as well, since nothing can be found there. RemoveFile
// and RemoveEmptyFolder treat all of these as success.
bool IsMissingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_PATHNAME || error == ERROR_NOT_READY ||
           error == ERROR_INVALID_DRIVE || error == ERROR_DEV_NOT_EXIST;
}
