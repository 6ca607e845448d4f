/*
 * Builds the card in steps that each need the one before: image, file system, loop device, mount.
 * The constructor stops at the first failure and leaves the reason in why_; the destructor undoes
 * only what was reached, in reverse order.
 */
#include "camera_card.h"

#include "run_tool.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

CameraCard::CameraCard() {
    if (::geteuid() != 0) {
        why_ = QStringLiteral("attaching a card image needs root");
        return;
    }
    const QString image = folder_.filePath(QStringLiteral("card.img"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(64 * 1024 * 1024)) {
        why_ = QStringLiteral("cannot make the card image");
        return;
    }
    file.close();
    if (!RunTool(QStringLiteral("mkfs.exfat"), {image}, &why_))
        return;
    // With --show, losetup prints the device it took, such as /dev/loop3; mounting and detaching
    // both need that name.
    const std::optional<QString> device = RunTool(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &why_);
    if (!device)
        return;
    device_ = *device;
    QDir().mkpath(path());
    mounted_ = RunTool(QStringLiteral("mount.exfat-fuse"), {device_, path()}, &why_).has_value();
}

CameraCard::~CameraCard() {
    if (mounted_)
        RunTool(QStringLiteral("umount"), {path()}, nullptr);
    // Also runs when the mount failed, since the device is attached by then.
    if (!device_.isEmpty())
        RunTool(QStringLiteral("losetup"), {QStringLiteral("-d"), device_}, nullptr);
}
