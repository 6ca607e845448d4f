#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The folder part of a path, ending in '/': the folder that holds a file, or
// the folder that holds a folder given with its final '/'. A root or a bare
// name has none.
std::optional<QString> ParentFolderOf(const QString& path);

// The path without a final '/', so that a folder given with it names the
// folder itself; a root keeps its '/'.
QString WithoutFinalSlash(QString path);

// The path as the system's calls take it, without a final '/'.
QByteArray NativePath(const QString& path);

// The program's current folder, decoded as listed names are (NameFromNative),
// so that a folder whose name is no UTF-8 is reached again.
QString CurrentFolder();
