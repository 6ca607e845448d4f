/*
 * Asks Qt for the executable's folder, which needs the QCoreApplication object to exist.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}
