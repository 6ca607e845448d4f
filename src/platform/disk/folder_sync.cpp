/*
 * Hands the folder to SyncFolderOf with a general failure text.
 */
#include "platform/disk/folder_sync.h"

FileResult SyncFolder(const QString& folder) {
    return SyncFolderOf(folder, QStringLiteral("Не удалось записать изменения папки"));
}
