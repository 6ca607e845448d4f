#include "platform/desktop/chosen_folder.h"

#include "platform/disk/file_items.h"
#include "platform/disk/native_names.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString ChosenFolderKey = QStringLiteral("LastPhotoFolder");

// The file holds one folder path, a few kilobytes at the very most even with
// every byte escaped; a larger one is not what the program wrote, and reading
// it whole at start would cost its size in memory.
constexpr qint64 SettingsSizeLimit = 64 * 1024;

// Where the toolkit keeps a user's settings of this program on Unix, named
// here so that its size is known before the toolkit reads it whole.
QString SettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KADRIX/KADRIX.conf");
}

bool SettingsTooLarge() {
    const QFileInfo file(SettingsFile());
    return file.exists() && file.size() > SettingsSizeLimit;
}

// A pipe, device or folder in the file's place is no file of the program's:
// the toolkit would wait on a pipe for ever, at start and at every save.
bool SettingsNoFile() {
    const ItemKind kind = FactsOf(SettingsFile()).targetKind;
    return kind != ItemKind::Missing && kind != ItemKind::File;
}

QSettings UserSettings() {
    return QSettings(SettingsFile(), QSettings::IniFormat);
}

} // namespace

std::optional<QString> FolderChosenLast() {
    if (SettingsNoFile() || SettingsTooLarge())
        return std::nullopt;
    // Kept as the path's own bytes: the settings file holds only text, which
    // a folder whose name is no UTF-8 would not come back from.
    const QString folder = NameFromNative(UserSettings().value(ChosenFolderKey).toByteArray());
    if (folder.isEmpty() || FactsOf(folder).targetKind != ItemKind::Folder)
        return std::nullopt;
    return folder;
}

void RememberChosenFolder(const QString& folder) {
    if (SettingsNoFile())
        return;
    // An oversized file is replaced, not read in to be written back.
    if (SettingsTooLarge())
        QFile::remove(SettingsFile());
    UserSettings().setValue(ChosenFolderKey, NativeName(folder));
}
