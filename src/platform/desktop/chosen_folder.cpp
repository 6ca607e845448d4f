#include "platform/desktop/chosen_folder.h"

#include "platform/disk/file_items.h"
#include "platform/disk/native_names.h"

#include <QSettings>

namespace {

const QString ChosenFolderKey = QStringLiteral("LastPhotoFolder");

QSettings UserSettings() {
    return QSettings(QStringLiteral("KADRIX"), QStringLiteral("KADRIX"));
}

} // namespace

std::optional<QString> FolderChosenLast() {
    // Kept as the path's own bytes: the settings file holds only text, which
    // a folder whose name is no UTF-8 would not come back from.
    const QString folder = NameFromNative(UserSettings().value(ChosenFolderKey).toByteArray());
    if (folder.isEmpty() || FactsOf(folder).targetKind != ItemKind::Folder)
        return std::nullopt;
    return folder;
}

void RememberChosenFolder(const QString& folder) {
    UserSettings().setValue(ChosenFolderKey, NativeName(folder));
}
