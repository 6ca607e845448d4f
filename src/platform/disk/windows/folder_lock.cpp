#include "platform/disk/folder_lock.h"

#include "platform/disk/windows/wide_paths.h"

#include <windows.h>

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Outcome FolderLock::Take(const QString& folder) {
    Release();
    // The folder opened to add entries and shared with nobody else who would:
    // another program taking the same lock meets a sharing violation, while
    // listing, reading and renaming the folder stay free. It holds while the
    // folder is renamed, as an album made in place is at the end.
    const HANDLE handle =
        CreateFileW(WidePath(folder).c_str(), FILE_ADD_FILE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Outcome::HeldByAnother
                                                         : Outcome::NotTaken;
    handle_ = NativeHandle(handle);
    return Outcome::Taken;
}

void FolderLock::Release() {
    if (handle_ == NoHandle)
        return;
    // Closing the folder frees the lock; the system closes it when the
    // program ends, however it ends.
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = NoHandle;
}
