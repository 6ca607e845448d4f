#include "camera_card.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

// Runs a tool; gives its output, or none with the reason in `why`.
std::optional<QString> Run(const QString& program, const QStringList& arguments, QString* why) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        if (why)
            *why = program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(tool.readAllStandardError()).trimmed() +
                   tool.errorString();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

} // namespace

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
    if (!Run(QStringLiteral("mkfs.exfat"), {image}, &why_))
        return;
    const std::optional<QString> device = Run(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &why_);
    if (!device)
        return;
    device_ = *device;
    QDir().mkpath(path());
    mounted_ = Run(QStringLiteral("mount.exfat-fuse"), {device_, path()}, &why_).has_value();
}

CameraCard::~CameraCard() {
    if (mounted_)
        Run(QStringLiteral("umount"), {path()}, nullptr);
    if (!device_.isEmpty())
        Run(QStringLiteral("losetup"), {QStringLiteral("-d"), device_}, nullptr);
}
