#include "platform/desktop/chosen_folder.h"

#include "platform/desktop/user_settings.h"
#include "platform/disk/file_items.h"

#include <QSettings>

namespace {

const QString ChosenFolderKey = QStringLiteral("LastPhotoFolder");

} // namespace

std::optional<QString> FolderChosenLast() {
    if (!SettingsReadable())
        return std::nullopt;
    const QString folder = PathFromSettingsValue(UserSettings().value(ChosenFolderKey));
    if (folder.isEmpty() || FactsOf(folder).targetKind != ItemKind::Folder)
        return std::nullopt;
    return folder;
}

void RememberChosenFolder(const QString& folder) {
    if (PrepareSettingsForWriting())
        UserSettings().setValue(ChosenFolderKey, SettingsValueOf(folder));
}
