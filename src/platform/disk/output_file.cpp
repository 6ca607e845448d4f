#include "platform/disk/output_file.h"

#include "platform/disk/error_reasons.h"
#include "platform/disk/fresh_files.h"

// What every system's output file does alike; the system's calls stand in
// its body.

FileResult OutputFile::OpenFresh(const QString& path, const QString& operation,
                                 const QString& from) {
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    if (FileResult failure = BeginFreshFile(folder))
        return FileFailure{operation, path, failure->reason, from};
    // A name held by anything, a file of the user's or a link, is passed by.
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString fresh = FreshPathFor(path, attempt);
        FileResult failure = OpenWith(fresh, path, operation, from);
        if (!failure)
            return std::nullopt;
        if (ItemExists(fresh) && attempt + 1 < Attempts)
            continue;
        FreshFileGone(fresh);
        return failure;
    }
    Q_UNREACHABLE();
}

void OutputFile::KeepFailure(int error) {
    if (!failure_)
        failure_ = FailureOf(error);
}

void OutputFile::KeepFailure(const QString& reason) {
    if (!failure_)
        failure_ = FileFailure{operation_, shown_, reason, from_};
}

FileFailure OutputFile::FailureOf(int error) const {
    return {operation_, shown_, ReasonText(error), from_};
}
