#include "platform/disk/written_files.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/folder_sync.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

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

struct WrittenFile {
    QString path;
    LeftState state;
    QString shown;
};

QList<WrittenFile> Written;

// Every file the program has written, by its path, as it left it.
QHash<QString, LeftState> LeftFiles;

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

[[nodiscard]] FileResult MakeDurable(const WrittenFile& file) {
    const int handle = Reopen(file.path);
    if (handle < 0 && errno != ENOENT && errno != ELOOP)
        return FileFailure{Operation, file.shown, ReasonText(errno)};
    // The same file, whatever was written to it since; or, where the file
    // system has numbered it anew, the file as it was written.
    const auto isWritten = [&] {
        const LeftState found = StateOfHandle(handle);
        return found.identity == file.state.identity || IsFileAsLeft(found, file.state, file.path);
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

// Each file's sync ends in a flush of the disk's cache; waited for side by
// side, the flushes of many files are merged into a few.
[[nodiscard]] FileResult MakeAllDurable(const std::vector<WrittenFile>& files) {
    std::vector<FileResult> results(files.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index; (index = next++) < files.size();)
            results[index] = MakeDurable(files[index]);
    };
    const size_t threads =
        std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    try {
        for (size_t helper = 1; helper < threads; ++helper)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers only make the wait longer.
    }
    work();
    for (std::thread& thread : pool)
        thread.join();
    for (const FileResult& result : results) {
        if (result)
            return result;
    }
    return std::nullopt;
}

} // namespace

void NoteWrittenFile(int handle, const QString& path, const QString& shown) {
    // Only starts the writing: the wait comes once, for all files together.
    ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
    const LeftState state = StateOfHandle(handle);
    Written.append({path, state, shown});
    LeftFiles.insert(path, state);
}

void ForgetWrittenFile(const QString& path) {
    Written.removeIf([&](const WrittenFile& file) { return file.path == path; });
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

FileResult MakeWrittenFilesDurable() {
    const QList<WrittenFile> noted = std::exchange(Written, {});
    // The latest writing of a path is the one that counts.
    QSet<QString> seen;
    std::vector<WrittenFile> files;
    QStringList folders;
    for (auto file = noted.crbegin(); file != noted.crend(); ++file) {
        if (seen.contains(file->path))
            continue;
        seen.insert(file->path);
        files.push_back(*file);
        const QString folder = file->path.left(file->path.lastIndexOf(u'/') + 1);
        if (!folders.contains(folder))
            folders.append(folder);
    }
    if (FileResult failure = MakeAllDurable(files))
        return failure;
    for (const QString& folder : folders) {
        if (FileResult failure = SyncFolder(folder))
            return failure;
    }
    return std::nullopt;
}

void ForgetWrittenFiles() {
    Written.clear();
}
