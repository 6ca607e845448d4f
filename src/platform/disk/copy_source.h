#pragma once

#include "platform/disk/file_items.h"
#include "platform/disk/native_handle.h"
#include "platform/disk/output_file.h"
#include "platform/disk/read_file.h"

#include <QString>

// The file a copy reads, held open from the first look at it to the end of
// the copy, so that every question is asked of one file. Errors are the
// system's codes, as ReasonText takes them.
class CopySource {
public:
    CopySource() = default;
    ~CopySource();
    CopySource(const CopySource&) = delete;
    CopySource& operator=(const CopySource&) = delete;

    // Opens the file the path leads to, through links, without waiting for a
    // pipe's writer. 0 or the error.
    int Open(const QString& path);
    bool IsRegularFile() const;
    ItemIdentity Identity() const;
    // Its size and times now. 0 or the error.
    int StampNow(FileStamp& stamp) const;
    // Writes the whole file, from its start, to the end of `to`. 0 or the error.
    int CopyTo(OutputFile& to);

private:
    NativeHandle handle_ = NoHandle;
};
