/*
 * Keeps one folder path in the user's QSettings store and checks it against the disk when it is
 * read back.
 */
#include "platform/chosen_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString ChosenFolderKey = QStringLiteral("LastPhotoFolder");

QSettings UserSettings() {
    return QSettings(QStringLiteral("KADRIX"), QStringLiteral("KADRIX"));
}

} // namespace

std::optional<QString> FolderChosenLast() {
    const QString folder = UserSettings().value(ChosenFolderKey).toString();
    // A value never stored reads as an empty string, and a folder deleted since fails isDir.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

void RememberChosenFolder(const QString& folder) {
    UserSettings().setValue(ChosenFolderKey, folder);
}
