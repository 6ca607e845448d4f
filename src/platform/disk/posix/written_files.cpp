#include "platform/disk/written_files.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/written_file_list.h"

#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What shows that a file is still as the program left it.
struct LeftState {
    ItemIdentity identity;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool operator==(const LeftState& a, const LeftState& b) {
    return a.identity == b.identity && a.size == b.size && a.modified == b.modified &&
           a.changed == b.changed;
}

LeftState StateFrom(const struct stat& status) {
    return {{quint64(status.st_dev), quint64(status.st_ino)},
            status.st_size,
            status.st_mtim,
            status.st_ctim};
}

// Every file the program has written, by its path, as it left it.
QHash<QString, LeftState> LeftFiles;

const QString Operation = QStringLiteral("Не удалось записать файл на диск");

ItemIdentity IdentityOfHandle(int handle) {
    struct stat status {};
    ::fstat(handle, &status);
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

// Opens the written file again, never through a link; reading is enough to
// sync it, writing serves a file this user may only write.
int Reopen(const QString& path) {
    const QByteArray name = NativePath(path);
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int handle = ::open(name.constData(), O_RDONLY | flags);
    if (handle >= 0 || errno != EACCES)
        return handle;
    return ::open(name.constData(), O_WRONLY | flags);
}

} // namespace

FileResult MakeDurable(const WrittenFile& file) {
    const int handle = Reopen(file.path);
    if (handle < 0 && errno != ENOENT && errno != ELOOP)
        return FileFailure{Operation, file.shown, ReasonText(errno)};
    if (handle < 0 || IdentityOfHandle(handle) != file.identity) {
        if (handle >= 0)
            ::close(handle);
        return FileFailure{Operation, file.shown,
                           QStringLiteral("Файл удалён или заменён другой программой, пока "
                                          "создавался альбом.")};
    }
    const int result = ::fsync(handle);
    const int error = errno;
    ::close(handle);
    if (result != 0 && error != EINVAL && error != EROFS)
        return FileFailure{Operation, file.shown, ReasonText(error)};
    return std::nullopt;
}

void NoteWrittenFile(NativeHandle handle, const QString& path, const QString& shown) {
    // Only starts the writing: the wait comes once, for all files together.
    ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
    AddWrittenFile({path, IdentityOfHandle(handle), shown});
    struct stat status {};
    if (::fstat(handle, &status) == 0)
        LeftFiles.insert(path, StateFrom(status));
}

void RememberFileAsLeft(const QString& path) {
    struct stat status {};
    if (::lstat(NativePath(path).constData(), &status) == 0)
        LeftFiles.insert(path, StateFrom(status));
}

bool IsAsThisProgramLeftIt(const QString& path) {
    struct stat status {};
    const auto left = LeftFiles.constFind(path);
    return left != LeftFiles.cend() && ::lstat(NativePath(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode) && StateFrom(status) == *left;
}
