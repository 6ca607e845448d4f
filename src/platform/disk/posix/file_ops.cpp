/*
 * Copies, renames, creates and removes items through POSIX calls. A CopySource must be opened
 * before its other calls, which work on the descriptor it holds until it is destroyed; CopyTo then
 * hands that descriptor and the output file's to CopyContents. CopySource reports plain errno
 * values, while the free functions wrap them in a FileFailure with the path concerned. PutInPlace
 * is the last step for a fresh file: it takes the final name and the records kept about it are
 * updated.
 */
#include "platform/disk/file_ops.h"

#include "platform/disk/copy_source.h"
#include "platform/disk/error_reasons.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/output_file.h"
#include "platform/disk/posix/file_stamps.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/written_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies through the kernel where it can, by reading and writing otherwise.
// Returns 0 or the error.
int CopyContents(int from, int to) {
    bool kernelCopy = true;
    QByteArray buffer;
    for (;;) {
        if (kernelCopy) {
            const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
            if (copied > 0)
                continue;
            if (copied == 0)
                return 0;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                return errno;
            // The kernel cannot copy between these two files, so the loop turns to read and write
            // for good. Both ways move the descriptors' own offsets, so bytes already copied are
            // not repeated.
            kernelCopy = false;
            buffer.resize(1 << 20);
        }
        const ssize_t read = ::read(from, buffer.data(), size_t(buffer.size()));
        if (read == 0)
            return 0;
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may take less than it is given: of 1000 bytes read, 600 written leave done at 600,
        // and the next call sends the other 400. An interrupted call leaves done as it was.
        for (ssize_t done = 0; done < read;) {
            const ssize_t written = ::write(to, buffer.constData() + done, size_t(read - done));
            if (written < 0 && errno != EINTR)
                return errno;
            if (written > 0)
                done += written;
        }
    }
}

} // namespace

CopySource::~CopySource() {
    if (handle_ != NoHandle)
        ::close(int(handle_));
}

int CopySource::Open(const QString& path) {
    // O_NONBLOCK keeps a pipe without a writer from blocking the open; IsRegularFile can then tell
    // it apart. A link is followed to its target.
    const int handle = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return errno;
    handle_ = handle;
    return 0;
}

// Asks the open descriptor, so the answer stays about the opened file even if the path now leads
// elsewhere.
bool CopySource::IsRegularFile() const {
    struct stat status {};
    return ::fstat(int(handle_), &status) == 0 && S_ISREG(status.st_mode);
}

ItemIdentity CopySource::Identity() const {
    struct stat status {};
    ::fstat(int(handle_), &status);
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

int CopySource::StampNow(FileStamp& stamp) const {
    struct stat status {};
    if (::fstat(int(handle_), &status) != 0)
        return errno;
    stamp = StampFrom(status);
    return 0;
}

int CopySource::CopyTo(OutputFile& to) {
    // An earlier copy leaves the offset at the end, so each one starts by going back to the first
    // byte.
    if (::lseek(int(handle_), 0, SEEK_SET) != 0)
        return errno;
    return CopyContents(int(handle_), int(to.Handle()));
}

FileResult RenameItem(const QString& oldPath, const QString& newPath) {
    const QString from = WithoutFinalSlash(oldPath);
    const QString to = WithoutFinalSlash(newPath);
    const auto renameFailure = [&](int error) {
        return FileFailure{QStringLiteral("Не удалось переименовать"), to, ReasonText(error), from};
    };
    // rename(2) silently replaces an existing item; renameat2 with
    // RENAME_NOREPLACE refuses atomically instead.
    if (::renameat2(AT_FDCWD, NativePath(from).constData(), AT_FDCWD, NativePath(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return std::nullopt;
    const int error = errno;
    const bool cannotRefuse = error == EINVAL || error == ENOSYS;
    if (error != EEXIST && !cannotRefuse)
        return renameFailure(error);
    // The new name is taken: by the item itself in another letter case, or
    // (where the file system cannot refuse atomically) by nothing at all.
    if (ItemExists(to) && !SameItem(from, to))
        return renameFailure(EEXIST);
    // Renaming a.jpg to A.jpg on a disk that ignores letter case comes here: the new name exists,
    // but as the same item.
    if (::rename(NativePath(from).constData(), NativePath(to).constData()) != 0)
        return renameFailure(errno);
    return std::nullopt;
}

// Makes one level only: a missing parent and a name already held are both failures.
FileResult CreateFolder(const QString& path) {
    const QString folder = WithoutFinalSlash(path);
    if (::mkdir(NativePath(folder).constData(), 0777) != 0)
        return FileFailure{QStringLiteral("Не удалось создать папку"), folder, ReasonText(errno)};
    return std::nullopt;
}

// Tries the name by making the folder and removing it at once. A name already held fails with
// EEXIST and still counts as accepted.
bool TakesFolderName(const QString& parent, const QString& name) {
    const QByteArray path = NativePath(parent + name);
    if (::mkdir(path.constData(), 0700) == 0) {
        ::rmdir(path.constData());
        return true;
    }
    // Only a name refused as such counts here: a missing parent or a lack of
    // rights is reported by the step that needs them.
    const int error = errno;
    // ENOENT can also come from a missing parent, so it speaks against the name only while the
    // parent is a folder.
    return !((error == EINVAL || error == ENOENT) && KindOf(parent) == ItemKind::Folder);
}

FileResult PutInPlace(const QString& fresh, const QString& path) {
    if (::rename(NativePath(fresh).constData(), NativePath(path).constData()) != 0)
        return FileFailure{QStringLiteral("Не удалось записать файл"), path, ReasonText(errno)};
    // Must follow the successful rename: the folder's record may go here, and until then it is
    // what lets a later run find the fresh file.
    FreshFileGone(fresh);
    ForgetWrittenFile(path);
    RememberFileAsLeft(path);
    return std::nullopt;
}

FileResult CreateNewFile(const QString& path) {
    // O_EXCL refuses a name held by anything, even a broken link, so no existing file is opened.
    const int handle = ::open(NativePath(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0)
        return FileFailure{QStringLiteral("Не удалось создать файл"), path, ReasonText(errno)};
    ::close(handle);
    return std::nullopt;
}

FileResult RemoveFile(const QString& path) {
    // A file already gone is the result wanted. A link is removed itself, not its target.
    if (::unlink(NativePath(path).constData()) != 0 && errno != ENOENT)
        return FileFailure{QStringLiteral("Не удалось удалить файл"), path, ReasonText(errno)};
    return std::nullopt;
}

// Success does not mean that the folder is gone: one that still holds items stays, and no failure
// is reported.
FileResult RemoveEmptyFolder(const QString& path) {
    // rmdir(2) itself refuses a folder that is not empty, so nothing put in
    // meanwhile is lost.
    if (::rmdir(NativePath(path).constData()) != 0 && errno != ENOENT && errno != ENOTEMPTY &&
        errno != EEXIST)
        return FileFailure{QStringLiteral("Не удалось удалить пустую папку альбома"), path,
                           ReasonText(errno)};
    return std::nullopt;
}
