#include "platform/disk/written_files.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/written_file_list.h"

#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// A FUSE file system may give a file another number once the system has
// forgotten it (exFAT does): there the file is told by its size and times.
bool NumbersFilesAnew(const QString& path) {
    struct statfs system {};
    return ::statfs(NativePath(path).constData(), &system) == 0 &&
           system.f_type == FUSE_SUPER_MAGIC;
}

// Whether the file found is the one the program left: the same file, or
// where the file system numbers files anew, one of the same size and times.
bool IsFileAsLeft(const LeftState& found, const LeftState& left, const QString& path) {
    if (found == left)
        return true;
    LeftState renumbered = found;
    renumbered.identity.inode = left.identity.inode;
    return renumbered == left && NumbersFilesAnew(path);
}

// Every file the program has written, by its path, as it left it.
QHash<QString, LeftState> LeftFiles;

// Each written path as its latest writing left it, which the wait for it
// compares with where files are numbered anew.
QHash<QString, LeftState> WrittenStates;

const QString Operation = QStringLiteral("Не удалось записать файл на диск");

LeftState StateOfHandle(int handle) {
    struct stat status {};
    ::fstat(handle, &status);
    return StateFrom(status);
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
    // The same file, whatever was written to it since; or, where the file
    // system has numbered it anew, the file as it was written.
    const auto isWritten = [&] {
        const LeftState found = StateOfHandle(handle);
        if (found.identity == file.identity)
            return true;
        const auto written = WrittenStates.constFind(file.path);
        return written != WrittenStates.cend() && IsFileAsLeft(found, *written, file.path);
    };
    if (handle < 0 || !isWritten()) {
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
    const LeftState state = StateOfHandle(handle);
    AddWrittenFile({path, state.identity, shown});
    WrittenStates.insert(path, state);
    LeftFiles.insert(path, state);
}

void RememberFileAsLeft(const QString& path) {
    struct stat status {};
    if (::lstat(NativePath(path).constData(), &status) == 0)
        LeftFiles.insert(path, StateFrom(status));
}

bool IsAsThisProgramLeftIt(const QString& path) {
    struct stat status {};
    const auto left = LeftFiles.constFind(path);
    if (left == LeftFiles.cend() || ::lstat(NativePath(path).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    return IsFileAsLeft(StateFrom(status), *left, path);
}
