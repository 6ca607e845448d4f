#include "loop_disk.h"

#include "run_tool.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

// Nothing of the disk is written in the background: no periodic commit and
// no late initialisation, so that only the program's own syncs put its files
// on the device while a test runs.
const QString MountOptions = QStringLiteral("loop,noatime,commit=600");

} // namespace

LoopDisk::LoopDisk() {
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a loop device needs root");
        return;
    }
    const QString image = folder_.path() + QStringLiteral("/disk.img");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(64 * 1024 * 1024)) {
        why_ = QStringLiteral("cannot make the disk image");
        return;
    }
    file.close();
    mounted_ = QDir().mkpath(path()) &&
               RunTool(QStringLiteral("mkfs.ext4"),
                       {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-E"),
                        QStringLiteral("lazy_itable_init=0,lazy_journal_init=0"), image},
                       &why_) &&
               RunTool(QStringLiteral("mount"), {QStringLiteral("-o"), MountOptions, image, path()},
                       &why_);
}

LoopDisk::~LoopDisk() {
    if (cutMounted_)
        RunTool(QStringLiteral("umount"), {folder_.path() + QStringLiteral("/cut")});
    if (mounted_)
        RunTool(QStringLiteral("umount"), {path()});
}

QString LoopDisk::mountAfterPowerCut() {
    const QString cut = folder_.path() + QStringLiteral("/cut");
    const QString image = folder_.path() + QStringLiteral("/cut.img");
    if (cutMounted_ && !RunTool(QStringLiteral("umount"), {cut}, &why_))
        return {};
    cutMounted_ = false;
    // The image file holds what the loop device has written, and nothing of
    // what the file system still keeps in memory.
    QFile::remove(image);
    if (!QDir().mkpath(cut) || !QFile::copy(folder_.path() + QStringLiteral("/disk.img"), image)) {
        why_ = QStringLiteral("cannot copy the disk image");
        return {};
    }
    cutMounted_ =
        RunTool(QStringLiteral("mount"), {QStringLiteral("-o"), MountOptions, image, cut}, &why_)
            .has_value();
    return cutMounted_ ? cut + u'/' : QString();
}
