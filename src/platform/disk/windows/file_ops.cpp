/*
 * Carries out single steps on files and folders: reading a source into an OutputFile, renaming,
 * creating, putting a finished file in place and removing. Paths go through WidePath to the system
 * call, and a refusal becomes a FileFailure with the operation, the path and the text of
 * ReasonText. The CopySource methods return the raw error code instead, 0 for success. Creating
 * and renaming leave a name taken by another item alone; PutInPlace is the step that replaces a
 * file.
 */
#include "platform/disk/file_ops.h"

#include "platform/disk/copy_source.h"
#include "platform/disk/error_reasons.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/windows/item_handles.h"
#include "platform/disk/windows/wide_paths.h"
#include "platform/disk/written_files.h"

#include <QRegularExpression>

namespace {

HANDLE HandleOf(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// A name that the long path form lets a folder have but that Explorer and
// most programs cannot open: a final dot or space, or a device's name.
bool IsAwkwardName(const QString& name) {
    // Matches a device name alone or with an ending, in either letter case: "nul" and "Com1.txt"
    // match, "CONSOLE" and "COM10" do not, since only a dot may follow the device's name.
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return name.endsWith(u'.') || name.endsWith(u' ') || device.match(name).hasMatch();
}

// Write-through makes the call return only after the move has reached the disk, which SyncFolderOf
// counts on when it cannot flush a folder. MOVEFILE_COPY_ALLOWED is not given, so moving a file to
// another volume fails rather than turning into a copy.
[[nodiscard]] BOOL Move(const QString& from, const QString& to, DWORD flags) {
    return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                       flags | MOVEFILE_WRITE_THROUGH);
}

} // namespace

CopySource::~CopySource() {
    if (handle_ != NoHandle)
        CloseHandle(HandleOf(handle_));
}

// Links are followed, so the handle, and with it the kind, identity and stamp asked later, is that
// of the link's target. The handle stays open until the destructor.
int CopySource::Open(const QString& path) {
    const HANDLE handle = OpenItem(path, GENERIC_READ, true);
    if (handle == INVALID_HANDLE_VALUE)
        return int(GetLastError());
    handle_ = NativeHandle(handle);
    return 0;
}

bool CopySource::IsRegularFile() const {
    const std::optional<ItemInfo> info = InfoOf(HandleOf(handle_));
    return info && info->kind == ItemKind::File;
}

// A default identity stands for one that could not be read.
ItemIdentity CopySource::Identity() const {
    const std::optional<ItemInfo> info = InfoOf(HandleOf(handle_));
    return info ? info->identity : ItemIdentity{};
}

int CopySource::StampNow(FileStamp& stamp) const {
    const std::optional<ItemInfo> info = InfoOf(HandleOf(handle_));
    if (!info)
        return int(GetLastError());
    stamp = info->stamp;
    return 0;
}

// Returns only errors of reading. A failed write is kept inside `to` and comes out of its Close,
// so 0 here does not yet mean that the copy is whole.
int CopySource::CopyTo(OutputFile& to) {
    const HANDLE from = HandleOf(handle_);
    // Start from the first byte wherever an earlier copy left the file pointer.
    if (!SetFilePointerEx(from, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return int(GetLastError());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, buffer.data(), DWORD(buffer.size()), &read, nullptr))
            return int(GetLastError());
        if (read == 0)
            return 0;
        // The buffer is reused, so a short read must be cut to its length or bytes of the previous
        // block would follow it. A file of 2.5 MiB goes out as two full blocks of 1 MiB and one of
        // 512 KiB; the next read gives 0 and ends the loop.
        to.Write(read == DWORD(buffer.size()) ? buffer : buffer.left(read));
    }
}

FileResult RenameItem(const QString& oldPath, const QString& newPath) {
    const QString from = WithoutFinalSlash(oldPath);
    const QString to = WithoutFinalSlash(newPath);
    const auto renameFailure = [&](DWORD error) {
        return FileFailure{QStringLiteral("Не удалось переименовать"), to, ReasonText(int(error)),
                           from};
    };
    // Without MOVEFILE_REPLACE_EXISTING the system refuses a taken name itself.
    if (Move(from, to, 0))
        return std::nullopt;
    // Kept at once, because further system calls may overwrite the thread's last error.
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
        return renameFailure(error);
    // The new name is taken: by the item itself in another letter case, which
    // is its own new spelling, or by another item, which stays.
    if (!SameItem(from, to))
        return renameFailure(error);
    // Reached only when both names lead to one item, such as "Album" and "album", so replacing
    // cannot cost another item its place.
    if (!Move(from, to, MOVEFILE_REPLACE_EXISTING))
        return renameFailure(GetLastError());
    return std::nullopt;
}

FileResult CreateFolder(const QString& path) {
    const QString folder = WithoutFinalSlash(path);
    if (!CreateDirectoryW(WidePath(folder).c_str(), nullptr))
        return FileFailure{QStringLiteral("Не удалось создать папку"), folder,
                           ReasonText(int(GetLastError()))};
    return std::nullopt;
}

// Finds out by trying: the folder is created and removed again at once. A name already in use
// gives ERROR_ALREADY_EXISTS and counts as acceptable, while "a?b" in an existing parent is
// refused. The two strings are joined as they are, so `parent` must end with a separator.
bool TakesFolderName(const QString& parent, const QString& name) {
    if (IsAwkwardName(name))
        return false;
    const std::wstring path = WidePath(parent + name);
    if (CreateDirectoryW(path.c_str(), nullptr)) {
        RemoveDirectoryW(path.c_str());
        return true;
    }
    // Only a name refused as such counts here: a missing parent or a lack of
    // rights is reported by the step that needs them.
    const DWORD error = GetLastError();
    // ERROR_PATH_NOT_FOUND may also mean that the parent is missing, hence the check below that
    // the parent is a real folder before the name is blamed.
    const bool refused = error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME ||
                         error == ERROR_DIRECTORY || error == ERROR_PATH_NOT_FOUND;
    return !(refused && KindOf(parent) == ItemKind::Folder);
}

FileResult PutInPlace(const QString& fresh, const QString& path) {
    if (!Move(fresh, path, MOVEFILE_REPLACE_EXISTING))
        return FileFailure{QStringLiteral("Не удалось записать файл"), path,
                           ReasonText(int(GetLastError()))};
    // The records change only after the move has succeeded; on a failure the fresh file and what
    // is noted of both paths stay as they were.
    FreshFileGone(fresh);
    ForgetWrittenFile(path);
    RememberFileAsLeft(path);
    return std::nullopt;
}

// CREATE_NEW checks and takes the name in one step, so of two programs trying at once only one
// succeeds. The file is left empty.
FileResult CreateNewFile(const QString& path) {
    const HANDLE handle =
        CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure{QStringLiteral("Не удалось создать файл"), path,
                           ReasonText(int(GetLastError()))};
    CloseHandle(handle);
    return std::nullopt;
}

// A file that is already gone counts as removed, so the call can be repeated.
FileResult RemoveFile(const QString& path) {
    if (!DeleteFileW(WidePath(path).c_str()) && !IsMissingError(GetLastError()))
        return FileFailure{QStringLiteral("Не удалось удалить файл"), path,
                           ReasonText(int(GetLastError()))};
    return std::nullopt;
}

FileResult RemoveEmptyFolder(const QString& path) {
    // The system itself refuses a folder that is not empty, so nothing put
    // in meanwhile is lost.
    if (RemoveDirectoryW(WidePath(path).c_str()))
        return std::nullopt;
    const DWORD error = GetLastError();
    // Success therefore does not prove that the folder is gone: it may still stand with something
    // in it.
    if (IsMissingError(error) || error == ERROR_DIR_NOT_EMPTY)
        return std::nullopt;
    return FileFailure{QStringLiteral("Не удалось удалить пустую папку альбома"), path,
                       ReasonText(int(error))};
}
