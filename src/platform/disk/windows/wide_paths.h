#pragma once

#include <QString>
#include <QStringView>

#include <string>

// Paths and names as the system's wide calls take and give them. Every
// UTF-16 unit passes as it is, one that pairs with none included, so a listed
// name reaches its own file again.

// The path for a wide call: absolute, with the system's separators, no final
// separator but a root's, and the long form ("\\?\C:\...", "\\?\UNC\...") that
// takes paths beyond 260 characters and names no other layer rewrites (a
// final dot or space, "CON").
std::wstring WidePath(const QString& path);

// The text of a wide name or path, unit for unit: nothing dropped, no leading
// U+FEFF taken for a byte-order mark.
QString FromWide(const wchar_t* text, qsizetype size);
QString FromWide(const wchar_t* text);
