#include "platform/disk/output_file.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/written_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a failed open means for a name that is not a plain file.
QString OpenReason(int error, const QString& path) {
    const ItemKind kind = KindOf(path);
    if (kind == ItemKind::Link || kind == ItemKind::Folder || kind == ItemKind::Special)
        return QStringLiteral("Это имя занято, там %1; программа записывает только обычные файлы.")
            .arg(KindName(kind));
    return ReasonText(error);
}

} // namespace

OutputFile::~OutputFile() {
    if (handle_ >= 0)
        ::close(handle_);
}

FileResult OutputFile::OpenWith(const QString& path, const QString& shown, const QString& operation,
                                const QString& from) {
    Q_ASSERT(handle_ < 0);
    path_ = path;
    shown_ = shown;
    operation_ = operation;
    from_ = from;
    failure_.reset();
    synced_ = false;
    // Always a new file: nothing that stood there, a link, a pipe or a
    // user's file, is ever opened.
    const int handle =
        ::open(NativePath(path).constData(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (handle < 0)
        return FileFailure{operation, shown, OpenReason(errno, path), from};
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return FileFailure{operation, shown, OpenReason(EINVAL, path), from};
    }
    handle_ = handle;
    return std::nullopt;
}

FileResult OutputFile::Empty() {
    // Cutting a file is a change the file system records even when it is
    // empty already, as a new file is.
    if (::lseek(handle_, 0, SEEK_SET) != 0)
        return FailureOf(errno);
    struct stat status {};
    if (::fstat(handle_, &status) == 0 && status.st_size == 0)
        return std::nullopt;
    if (::ftruncate(handle_, 0) != 0)
        return FailureOf(errno);
    return std::nullopt;
}

ItemIdentity OutputFile::Identity() const {
    struct stat status {};
    ::fstat(handle_, &status);
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

void OutputFile::Write(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && !failure_) {
        const ssize_t written = ::write(handle_, data, size_t(left));
        if (written < 0) {
            if (errno != EINTR)
                KeepFailure(errno);
            continue;
        }
        data += written;
        left -= written;
    }
}

void OutputFile::Sync() {
    if (!failure_ && ::fsync(handle_) != 0)
        KeepFailure(errno);
    synced_ = true;
}

FileResult OutputFile::Close() {
    if (handle_ < 0)
        return failure_;
    // Written in part or whole, the file is the program's own now.
    if (!synced_)
        NoteWrittenFile(handle_, path_, shown_);
    // A full disk can show only when the data reach it.
    if (::close(handle_) != 0)
        KeepFailure(errno);
    handle_ = -1;
    return failure_;
}
