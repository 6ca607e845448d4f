/*
 * Makes files and folders with POSIX calls on byte paths, so a raw name never passes through
 * QString.
 */
#include "raw_file_name.h"

#include "platform/disk/posix/native_names.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder by its own bytes, which may hold such raw names too.
QByteArray RawPath(const QString& folder, const QByteArray& name) {
    return NativePath(folder) + '/' + name;
}

} // namespace

bool WriteRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    // O_EXCL makes an existing name a failure instead of overwriting it.
    const int fd = ::open(RawPath(folder, name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    // Closing comes first in the test, so a short write still releases the descriptor.
    return ::close(fd) == 0 && written;
}

bool MakeRawNamedFolder(const QString& folder, const QByteArray& name) {
    return ::mkdir(RawPath(folder, name).constData(), 0755) == 0;
}

// Runs before the base destructor, while path() still holds; the error code keeps remove_all from
// reporting failures by throwing.
RawNamesDir::~RawNamesDir() {
    std::error_code ignored;
    std::filesystem::remove_all(NativePath(path()).toStdString(), ignored);
}
