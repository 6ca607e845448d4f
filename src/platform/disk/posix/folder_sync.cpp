/*
 * Flushes the folder that holds a path to the disk, so that a name just created or changed there
 * survives a power cut.
 */
#include "platform/disk/folder_sync.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/posix/native_names.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

FileResult SyncFolderOf(const QString& path, const QString& operation) {
    // The '/' stays, so "/a/b" gives "/a/" and "/b" gives the root.
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    const int handle = ::open(NativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return FileFailure{operation, folder, ReasonText(errno)};
    const int result = ::fsync(handle);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(handle);
    // Some file systems cannot sync a folder; the entry is written all the same.
    if (result != 0 && error != EINVAL && error != EROFS)
        return FileFailure{operation, folder, ReasonText(error)};
    return std::nullopt;
}
