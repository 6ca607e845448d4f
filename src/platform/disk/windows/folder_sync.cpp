#include "platform/disk/folder_sync.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/windows/item_handles.h"

FileResult SyncFolderOf(const QString& path, const QString& operation) {
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    // The renames themselves are written through (MOVEFILE_WRITE_THROUGH);
    // this flushes what else the folder's record holds, where the file
    // system lets a folder be flushed.
    const HANDLE handle = OpenItem(folder, GENERIC_READ | GENERIC_WRITE, true);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // No right to flush it, a read-only disk, or the folder held open to
        // add entries (the folder lock): the renames were written through.
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ||
            error == ERROR_SHARING_VIOLATION)
            return std::nullopt;
        return FileFailure{operation, folder, ReasonText(int(error))};
    }
    const BOOL flushed = FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!flushed && error != ERROR_INVALID_FUNCTION && error != ERROR_ACCESS_DENIED &&
        error != ERROR_WRITE_PROTECT && error != ERROR_NOT_SUPPORTED)
        return FileFailure{operation, folder, ReasonText(int(error))};
    return std::nullopt;
}
