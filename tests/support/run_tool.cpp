/*
 * Runs one program to its end, within 60 seconds, and turns its result into text or a reason.
 */
#include "run_tool.h"

#include <QProcess>

std::optional<QString> RunTool(const QString& program, const QStringList& arguments, QString* why) {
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
    // A tool that prints nothing gives an empty string, which still counts as success.
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}
