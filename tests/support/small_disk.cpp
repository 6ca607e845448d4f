/*
 * Mounts a tmpfs over the temporary folder and keeps in one flag whether that worked.
 */
#include "small_disk.h"

#include "run_tool.h"

#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes) {
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a small disk needs root");
        return;
    }
    // Mode 0777 lets a program run as another user write here too.
    mounted_ = RunTool(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1,mode=0777").arg(bytes), QStringLiteral("tmpfs"),
                        folder_.path()},
                       &why_)
                   .has_value();
}

SmallDisk::~SmallDisk() {
    // Unmounted before the folder member is destroyed, as a mount point cannot be removed.
    if (mounted_)
        RunTool(QStringLiteral("umount"), {folder_.path()});
}

bool SmallDisk::makeReadOnly() {
    return RunTool(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_.path()})
        .has_value();
}
