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

// The inverse of ToWindows1251: the bytes as text, with every "&#N;" that
// ToWindows1251 writes (a code point the code page lacks, in decimal without
// leading zeros) turned back into its character. A reference to a character
// that the code page holds stays as it is, since ToWindows1251 never writes
// one. No value when the converter cannot be opened or fails.
std::optional<QString> FromWindows1251(const QByteArray& bytes);
