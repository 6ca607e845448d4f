#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text in the Windows-1251 code page, one byte per character. Every code
// point that the code page lacks becomes its decimal character reference
// ("&#233;", one per code point, invisible ones included), which browsers show
// as the character itself; a lone surrogate becomes "&#65533;". No value when
// the code page's converter cannot be opened or fails.
std::optional<QByteArray> ToWindows1251(const QString& text);
