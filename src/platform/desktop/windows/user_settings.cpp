#include "platform/desktop/user_settings.h"

namespace {

// The longest path the system's calls take; a longer value is not what the
// program wrote.
constexpr qsizetype LongestPath = 32767;

} // namespace

// In the registry, under the user's own key: Software\KADRIX\KADRIX.
QSettings UserSettings() {
    return QSettings(QStringLiteral("KADRIX"), QStringLiteral("KADRIX"));
}

// The registry reads one value at a time: no store to be wary of as a whole.
bool SettingsReadable() {
    return true;
}

bool PrepareSettingsForWriting() {
    return true;
}

// The registry keeps UTF-16 text, unit for unit, as names are.
QVariant SettingsValueOf(const QString& path) {
    return path;
}

QString PathFromSettingsValue(const QVariant& value) {
    const QString path = value.toString();
    return path.size() <= LongestPath ? path : QString();
}
