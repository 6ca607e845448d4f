/*
 * Opens files and reads their stamps by the exact bytes of their names, through system calls
 * instead of the toolkit's own lookup.
 */
#include "platform/disk/read_file.h"

#include "platform/disk/posix/file_stamps.h"
#include "platform/disk/posix/native_names.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenForReading(const QString& path, QFile& file, int* error) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait for one.
    const int handle = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        if (error)
            *error = errno;
        return false;
    }
    // Once this succeeds, the QFile owns the handle and closes it.
    if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(handle);
    if (error)
        *error = EIO;
    return false;
}

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat status {};
    if (::stat(NativePath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return StampFrom(status);
}
