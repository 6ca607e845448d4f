#include "platform/desktop/user_settings.h"

#include "platform/disk/file_items.h"
#include "platform/disk/posix/native_names.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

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

} // namespace

QSettings UserSettings() {
    return QSettings(SettingsFile(), QSettings::IniFormat);
}

bool SettingsReadable() {
    return !SettingsNoFile() && !SettingsTooLarge();
}

bool PrepareSettingsForWriting() {
    if (SettingsNoFile())
        return false;
    if (SettingsTooLarge())
        QFile::remove(SettingsFile());
    return true;
}

// Kept as the path's own bytes: the settings file holds only text, which a
// folder whose name is no UTF-8 would not come back from.
QVariant SettingsValueOf(const QString& path) {
    return NativeName(path);
}

QString PathFromSettingsValue(const QVariant& value) {
    return NameFromNative(value.toByteArray());
}
