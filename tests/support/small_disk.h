#pragma once

#include <QString>
#include <QTemporaryDir>

// A tiny file system of its own (a tmpfs of `bytes`), mounted in a temporary
// folder, that fills up as a full disk does. Mounting needs root, as CI has;
// elsewhere `why` says why there is none.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Mounts the disk again read-only, as a locked card or a read-only share is.
    bool makeReadOnly();
    QString why() const { return why_; }
    // The disk's root folder, ending in '/'.
    QString path() const { return folder_.path() + u'/'; }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};
