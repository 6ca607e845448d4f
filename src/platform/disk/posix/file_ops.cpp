#include "platform/disk/file_ops.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/folder_sync.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/output_file.h"
#include "platform/disk/written_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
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
        for (ssize_t done = 0; done < read;) {
            const ssize_t written = ::write(to, buffer.constData() + done, size_t(read - done));
            if (written < 0 && errno != EINTR)
                return errno;
            if (written > 0)
                done += written;
        }
    }
}

// What shows that another program wrote to a file: its size and times.
bool SameContentsState(const struct stat& before, const struct stat& after) {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return before.st_size == after.st_size && same(before.st_mtim, after.st_mtim) &&
           same(before.st_ctim, after.st_ctim);
}

// Copies the whole source, as it stood at one moment: a copy during which
// another program wrote to it is made once more, and a source that changes
// again is not copied at all (nothing torn is left under its new name).
[[nodiscard]] FileResult CopyUnchanged(int from, struct stat before, OutputFile& to) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (FileResult failure = to.Empty())
            return failure;
        if (::lseek(from, 0, SEEK_SET) != 0) {
            to.KeepFailure(errno);
            return std::nullopt;
        }
        if (const int error = CopyContents(from, to.Handle())) {
            to.KeepFailure(error);
            return std::nullopt;
        }
        struct stat after {};
        if (::fstat(from, &after) != 0) {
            to.KeepFailure(errno);
            return std::nullopt;
        }
        if (SameContentsState(before, after))
            return std::nullopt;
        before = after;
    }
    if (FileResult failure = to.Empty())
        return failure;
    to.KeepFailure(QStringLiteral("Файл менялся, пока его копировали: другая программа "
                                  "записывает в него. Дождитесь, пока она закончит, и создайте "
                                  "альбом снова."));
    return std::nullopt;
}

} // namespace

FileResult CopyPlainFile(const QString& source, const QString& destination, PendingFiles& pending) {
    const QString operation = QStringLiteral("Не удалось скопировать файл");
    const auto copyFailure = [&](const QString& reason) {
        return FileFailure{operation, destination, reason, source};
    };
    const int from = ::open(NativePath(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return copyFailure(ReasonText(errno));
    struct stat status {};
    if (::fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(from);
        return copyFailure(QStringLiteral("Копируемый файл не обычный файл."));
    }
    if (IdentityOf(destination) == ItemIdentity{quint64(status.st_dev), quint64(status.st_ino)}) {
        ::close(from);
        return std::nullopt;
    }
    OutputFile to;
    if (FileResult failure = to.OpenFresh(destination, operation, source)) {
        ::close(from);
        return failure;
    }
    FileResult failure = CopyUnchanged(from, status, to);
    ::close(from);
    if (FileResult closed = to.Close(); !failure)
        failure = closed;
    // A copy cut short (a full disk, a source that kept changing) never
    // takes the destination's name.
    if (failure)
        RemoveFreshFile(to.Path());
    else
        pending.Add(to.Path(), destination);
    return failure;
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
    if (::rename(NativePath(from).constData(), NativePath(to).constData()) != 0)
        return renameFailure(errno);
    return std::nullopt;
}

FileResult CreateFolder(const QString& path) {
    const QString folder = WithoutFinalSlash(path);
    if (::mkdir(NativePath(folder).constData(), 0777) != 0)
        return FileFailure{QStringLiteral("Не удалось создать папку"), folder, ReasonText(errno)};
    return std::nullopt;
}

bool TakesFolderName(const QString& parent, const QString& name) {
    const QByteArray path = NativePath(parent + name);
    if (::mkdir(path.constData(), 0700) == 0) {
        ::rmdir(path.constData());
        return true;
    }
    // Only a name refused as such counts here: a missing parent or a lack of
    // rights is reported by the step that needs them.
    const int error = errno;
    return !((error == EINVAL || error == ENOENT) && KindOf(parent) == ItemKind::Folder);
}

FileResult WriteFileDurably(const QString& path, const QByteArray& bytes, const QString& operation,
                            Existing existing) {
    // Written beside and put in place whole, so that it is never found half-written.
    OutputFile file;
    if (FileResult failure = file.OpenFresh(path, operation))
        return failure;
    const QString fresh = file.Path();
    file.Write(bytes);
    file.Sync();
    if (FileResult failure = file.Close()) {
        // Only the program's own leftover; the failure is what counts.
        RemoveFreshFile(fresh);
        return failure;
    }
    if (existing == Existing::Keep) {
        if (FileResult failure = RenameItem(fresh, path)) {
            // Only the program's own leftover; the failure is what counts.
            RemoveFreshFile(fresh);
            return FileFailure{operation, path, failure->reason};
        }
        FreshFileGone(fresh);
        RememberFileAsLeft(path);
    } else if (FileResult failure = PutInPlace(fresh, path)) {
        return failure;
    }
    return SyncFolderOf(path, operation);
}

FileResult PutInPlace(const QString& fresh, const QString& path) {
    if (::rename(NativePath(fresh).constData(), NativePath(path).constData()) != 0)
        return FileFailure{QStringLiteral("Не удалось записать файл"), path, ReasonText(errno)};
    FreshFileGone(fresh);
    ForgetWrittenFile(path);
    RememberFileAsLeft(path);
    return std::nullopt;
}

FileResult CreateNewFile(const QString& path) {
    const int handle = ::open(NativePath(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0)
        return FileFailure{QStringLiteral("Не удалось создать файл"), path, ReasonText(errno)};
    ::close(handle);
    return std::nullopt;
}

FileResult RemoveFile(const QString& path) {
    if (::unlink(NativePath(path).constData()) != 0 && errno != ENOENT)
        return FileFailure{QStringLiteral("Не удалось удалить файл"), path, ReasonText(errno)};
    return std::nullopt;
}

FileResult RemoveEmptyFolder(const QString& path) {
    // rmdir(2) itself refuses a folder that is not empty, so nothing put in
    // meanwhile is lost.
    if (::rmdir(NativePath(path).constData()) != 0 && errno != ENOENT && errno != ENOTEMPTY &&
        errno != EEXIST)
        return FileFailure{QStringLiteral("Не удалось удалить пустую папку альбома"), path,
                           ReasonText(errno)};
    return std::nullopt;
}
