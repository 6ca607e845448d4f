#include "small_disk.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

bool RunTool(const QString& program, const QStringList& arguments, QString* error = nullptr) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(": ") +
                     QString::fromLocal8Bit(tool.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes) {
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a small disk needs root");
        return;
    }
    mounted_ = RunTool(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1,mode=0777").arg(bytes), QStringLiteral("tmpfs"),
                        folder_.path()},
                       &why_);
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        RunTool(QStringLiteral("umount"), {folder_.path()});
}

bool SmallDisk::makeReadOnly() {
    return RunTool(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_.path()});
}
