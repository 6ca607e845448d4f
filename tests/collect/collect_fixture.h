#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The temporary folder as the state holds a folder: ending in '/'.
inline QString FolderOf(const QTemporaryDir& dir) {
    return dir.path() + QLatin1Char('/');
}

// Writes a tiny real JPEG for each name into the folder (which ends in '/').
void WritePhotos(const QString& folder, const QStringList& names);

// Items that the photo listing must never return: hidden JPEGs, subfolders
// named like photos and thumbnails, and JPEGs under other extensions.
void WriteUnlistedItems(const QString& folder);

// "{prefix}01{suffix}" to "{prefix}{count}{suffix}", numbered with two digits
// so that the listing order is the numeric one.
QStringList NumberedNames(const QString& prefix, int count, const QString& suffix);

// What the selection screen does from start-up to its folder change, as a
// freshly started program.
void ChooseFolder(const QString& folder);

// The selection screen's whole walk: the folder, then "Настроить" with the title.
bool ChooseFolderAndCollect(const QString& folder, const QString& title);
