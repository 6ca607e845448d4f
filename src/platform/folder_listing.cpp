/*
 * Lists a folder through QDir, sorted by name without regard to case; the two listings differ in
 * their filters, and an unreadable folder gives an empty list.
 */
#include "platform/folder_listing.h"

#include <QDir>
#include <QFileInfo>

QStringList ListFiles(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    return dir.entryList({pattern}, QDir::Files | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

QList<FolderEntry> ListEntries(const QString& folder) {
    QList<FolderEntry> entries;
    // On Unix, QDir::System adds FIFOs, sockets and device files.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : infos)
        entries.append({info.fileName(), info.isDir()});
    return entries;
}
