#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>

// Opens the file at `path` for reading into `file` (which must be closed),
// reaching it by the name as the system keeps it (native_names.h): the
// toolkit's own open would reach another file for a name that is no UTF-8. A
// special file never blocks the open. Returns whether it opened; when it did
// not and `error` is given, it takes the system's error number.
bool OpenForReading(const QString& path, QFile& file, int* error = nullptr);

// What changes when a file's contents change, or another file takes its
// name: its size and its modification and status-change times.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file the path leads to (through links); none when
// there is none.
std::optional<FileStamp> StampOf(const QString& path);
