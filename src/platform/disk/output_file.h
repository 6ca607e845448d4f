#pragma once

#include "platform/disk/file_failure.h"
#include "platform/disk/file_items.h"
#include "platform/disk/native_handle.h"

#include <QByteArray>
#include <QString>

// A file the program writes. It is only ever a regular file that the program
// creates: a link at the path is never followed, and a pipe, socket or device
// is never opened for writing, so nothing outside the folder is written and
// nothing waits for a reader.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates a new file beside `path`, under a fresh name (fresh_files.h)
    // that no item held, so that no file is ever emptied that the program did
    // not make; `operation` (and the path it started `from`, for a copy) names
    // what the program was doing in a failure, which names `path`, the name
    // the user knows. Empty() writes from the start again.
    [[nodiscard]] FileResult OpenFresh(const QString& path, const QString& operation,
                                       const QString& from = QString());
    [[nodiscard]] FileResult Empty();

    // The identity of the open file.
    ItemIdentity Identity() const;
    NativeHandle Handle() const { return handle_; }
    const QString& Path() const { return path_; }
    // The name the file is known by: the one it takes when written fresh.
    const QString& ShownPath() const { return shown_; }

    // Appends the bytes; the first failure is kept and reported by Close().
    void Write(const QByteArray& bytes);
    // Keeps a failure that happened while writing through Handle().
    void KeepFailure(int error);
    // Keeps a failure of the program's own, with its reason.
    void KeepFailure(const QString& reason);
    // Waits until the bytes written so far are on the disk.
    void Sync();
    // Closes the file. Unless it was synced, it is noted among the written
    // files (written_files.h) that a build makes durable before anything
    // relies on them.
    [[nodiscard]] FileResult Close();

private:
    [[nodiscard]] FileResult OpenWith(const QString& path, const QString& shown,
                                      const QString& operation, const QString& from);
    FileFailure FailureOf(int error) const;

    NativeHandle handle_ = NoHandle;
    QString path_;
    QString shown_;
    QString operation_;
    QString from_;
    FileResult failure_;
    bool synced_ = false;
};
