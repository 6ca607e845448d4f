#pragma once

#include "platform/disk/native_handle.h"

#include <QString>

// A lock on a folder that orders programs writing into it: one holds it, the
// others are told. The system frees it when the program ends, however it
// ends (a crash, a kill, a power cut), so a lock is never left behind. It is
// taken on the folder itself and writes nothing.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome {
        Taken,
        HeldByAnother,
        // The folder is missing, or its file system has no locks: the
        // program goes on without, as it did before locks.
        NotTaken,
    };
    Outcome Take(const QString& folder);
    void Release();

private:
    NativeHandle handle_ = NoHandle;
};
