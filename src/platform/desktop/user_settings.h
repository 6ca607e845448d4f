#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// The user's settings of this program, where the system keeps them.
QSettings UserSettings();

// Whether the settings are worth reading: a store far larger than the
// program writes, or one that is no file, is not what it wrote, and is not
// read.
bool SettingsReadable();
// Before a value is written: a store that is too large is replaced, not read
// in to be written back; false when the store is no file and stays as it is.
[[nodiscard]] bool PrepareSettingsForWriting();

// A path as the settings keep it, and the path back from it, so that a folder
// comes back whatever its name holds.
QVariant SettingsValueOf(const QString& path);
QString PathFromSettingsValue(const QVariant& value);
