#include "platform/disk/output_file.h"

#include "platform/disk/error_reasons.h"

// What every system's output file does alike; the system's calls stand in
// its body.

FileResult OutputFile::Open(const QString& path, const QString& operation, const QString& from) {
    return OpenWith(path, operation, from, 0);
}

void OutputFile::KeepFailure(int error) {
    if (!failure_)
        failure_ = FailureOf(error);
}

void OutputFile::KeepFailure(const QString& reason) {
    if (!failure_)
        failure_ = FileFailure{operation_, path_, reason, from_};
}

FileFailure OutputFile::FailureOf(int error) const {
    return {operation_, path_, ReasonText(error), from_};
}
