#include "platform/disk/folder_lock.h"

#include "platform/disk/folder_paths.h"
#include "platform/disk/posix/native_names.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Outcome FolderLock::Take(const QString& folder) {
    Release();
    const int handle = ::open(NativePath(WithoutFinalSlash(folder)).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return Outcome::NotTaken;
    // A lock of the open folder, not of its name: it holds while the folder
    // is renamed, as an album made in place is at the end.
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        ::close(handle);
        return error == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::NotTaken;
    }
    handle_ = handle;
    return Outcome::Taken;
}

void FolderLock::Release() {
    if (handle_ < 0)
        return;
    // Closing the folder frees the lock.
    ::close(handle_);
    handle_ = -1;
}
