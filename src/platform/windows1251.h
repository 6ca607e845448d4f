#pragma once

#include <QByteArray>
#include <QString>

// The text in the Windows-1251 code page, one byte per character. A character
// that the code page lacks becomes a decimal character reference ("&#233;",
// one per code point), which browsers show as the character itself.
QByteArray ToWindows1251(const QString& text);
