/*
 * Finds data files from the executable's own folder, whatever the working directory is.
 */
#include "platform/desktop/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString ProgramDataFile(const QString& name) {
    const QString beside = ProgramFolder() + u'/' + name;
    if (QFileInfo(beside).isFile())
        return beside;
    // cleanPath folds the "..": with the program in /usr/bin, x becomes /usr/share/kadrix/x.
    const QString installed =
        QDir::cleanPath(ProgramFolder() + QStringLiteral("/../share/kadrix/") + name);
    return QFileInfo(installed).isFile() ? installed : beside;
}
