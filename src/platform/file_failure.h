#pragma once

#include <QString>

#include <optional>

// What went wrong with a file or folder operation: what was being done, the
// path it concerned, and the reason (the system's, or the program's own).
struct FileFailure {
    QString operation;
    QString path;
    QString reason;
};

// Empty on success.
using FileResult = std::optional<FileFailure>;

// The failure as a user reads it: the operation, the path with the system's
// separators, and the reason, one per line.
QString FailureText(const FileFailure& failure);
