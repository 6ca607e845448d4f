/*
 * Formats photo numbers and background colours as page text; a colour component of 10 becomes 0A.
 */
#include "format/page_text.h"

QString NumberText(qint16 n) {
    return QString::number(n);
}

QString ColourText(qint32 red, qint32 green, qint32 blue) {
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}
