#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The list, in a record of fresh files (fresh_files.h), of the files a run is
// about to give their names in that folder: each as it stands on the disk, so
// that the next run removes only the very file listed, untouched since.

// The list's line for the fresh file that is to take the plain name `name`;
// none when it is no regular file.
std::optional<QByteArray> ListLineOf(const QString& fresh, const QString& name);

// Removes the files of `folder` (ending in '/') that the list in the file
// `list` names and that are still exactly as listed. A list that is not
// whole, is too large, or names anything but plain names of the folder that
// `mayBeListed` accepts is taken as none.
void RemoveListedFiles(const QString& folder, const QString& list,
                       bool (*mayBeListed)(const QString& name));
