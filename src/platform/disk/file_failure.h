#pragma once

#include <QString>

#include <optional>

// What went wrong with a file or folder operation: what was being done, the
// path it concerned, the reason (the system's, or the program's own), and,
// for a copy or a rename, the path it started from.
struct FileFailure {
    QString operation;
    QString path;
    QString reason;
    QString from = {};
};

// Empty on success.
using FileResult = std::optional<FileFailure>;

// The failure as a user reads it: the operation (with the path it started
// from, "... from в"), the path with the system's separators, and the
// reason, one per line.
QString FailureText(const FileFailure& failure);
