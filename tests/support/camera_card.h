#pragma once

#include <QString>
#include <QTemporaryDir>

// A real exFAT file system, as on a camera card, that compares names without
// regard to letter case and numbers each spelling of a name anew: an image
// made with mkfs.exfat, attached to a loop device and mounted through FUSE
// (mount.exfat-fuse). Mounting needs root, as CI has; elsewhere `why` says
// why there is none.
class CameraCard {
public:
    CameraCard();
    ~CameraCard();
    CameraCard(const CameraCard&) = delete;
    CameraCard& operator=(const CameraCard&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // The card's root folder, ending in '/'.
    QString path() const { return folder_.path() + QStringLiteral("/card/"); }

private:
    QTemporaryDir folder_;
    QString device_;
    bool mounted_ = false;
    QString why_;
};
