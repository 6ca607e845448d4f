#include "platform/disk/file_ops.h"

#include "platform/disk/copy_source.h"
#include "platform/disk/error_reasons.h"
#include "platform/disk/folder_sync.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/output_file.h"
#include "platform/disk/written_files.h"

namespace {

// Copies the whole source, as it stood at one moment: a copy during which
// another program wrote to it is made once more, and a source that changes
// again is not copied at all (nothing torn is left under its new name).
[[nodiscard]] FileResult CopyUnchanged(CopySource& from, FileStamp before, OutputFile& to) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (FileResult failure = to.Empty())
            return failure;
        if (const int error = from.CopyTo(to)) {
            to.KeepFailure(error);
            return std::nullopt;
        }
        FileStamp after;
        if (const int error = from.StampNow(after)) {
            to.KeepFailure(error);
            return std::nullopt;
        }
        if (before == after)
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
    CopySource from;
    if (const int error = from.Open(source))
        return copyFailure(ReasonText(error));
    FileStamp before;
    if (from.StampNow(before) != 0 || !from.IsRegularFile())
        return copyFailure(QStringLiteral("Копируемый файл не обычный файл."));
    if (IdentityOf(destination) == from.Identity())
        return std::nullopt;
    OutputFile to;
    if (FileResult failure = to.OpenFresh(destination, operation, source))
        return failure;
    FileResult failure = CopyUnchanged(from, before, to);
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
