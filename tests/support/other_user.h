#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the program as the unprivileged user "nobody" when this process is
// root (CI runs as root, whom no permission stops), as this user otherwise.
// Returns the exit code; the standard output goes to `output`.
int RunAsOtherUser(const QString& program, const QStringList& arguments, QByteArray* output);
// Lets every user enter and read the folder (a QTemporaryDir is private).
void OpenToEveryone(const QString& folder);
