#pragma once

#include <QString>
#include <QTemporaryDir>

// An ext4 disk in an image file, mounted through a loop device in a temporary
// folder, that can be looked at as a power cut would leave it: what reached
// the device is there, what still waited in memory is not. Mounting needs
// root and mkfs.ext4, as CI has; elsewhere `why` says why there is none.
class LoopDisk {
public:
    LoopDisk();
    ~LoopDisk();
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // The disk's root folder, ending in '/'.
    QString path() const { return folder_.path() + QStringLiteral("/disk/"); }

    // Copies the device as it stands and mounts the copy (its journal
    // replayed, as the next start after a cut does): the root of the copy,
    // ending in '/', or empty with `why` set. Mounting again replaces the
    // earlier copy.
    QString mountAfterPowerCut();

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    bool cutMounted_ = false;
    QString why_;
};
