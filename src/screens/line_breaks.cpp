#include "screens/line_breaks.h"

QString StoredText(const QString& shown) {
    QString stored = shown;
    return stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString ShownText(const QString& stored) {
    QString shown = stored;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
