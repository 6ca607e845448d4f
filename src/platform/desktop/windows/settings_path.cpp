#include "platform/desktop/settings_path.h"

// The registry keeps UTF-16 text, unit for unit, as names are.
QVariant SettingsValueOf(const QString& path) {
    return path;
}

QString PathFromSettingsValue(const QVariant& value) {
    return value.toString();
}
