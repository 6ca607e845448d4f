/*
 * Starts a program with lowered rights where that is possible, and opens a folder so that such a
 * program can get in.
 */
#include "other_user.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

int RunAsOtherUser(const QString& program, const QStringList& arguments, QByteArray* output) {
    QProcess child;
    if (::geteuid() == 0)
        child.start(QStringLiteral("setpriv"),
                    QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), program} +
                        arguments);
    else
        child.start(program, arguments);
    // A program that cannot start, or runs longer than 60 seconds, ends here with the output left
    // untouched.
    if (!child.waitForFinished(60000))
        return -1;
    if (output)
        *output = child.readAllStandardOutput();
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

void OpenToEveryone(const QString& folder) {
    // This replaces the whole mode, giving 0755: others may read and enter, but not write.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther);
}
