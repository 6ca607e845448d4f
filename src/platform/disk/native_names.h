#pragma once

#include <QString>

// Every listed name is a text that reaches its own file again, whatever the
// system keeps: on Windows the UTF-16 units as the system gives them (a unit
// that pairs with none included), elsewhere the bytes of the name decoded as
// posix/native_names.h says. Such a unit stands for what no text can show.

// The name as a person reads it, for texts taken from names: a unit that
// stands for no character shows as U+FFFD.
QString ReadableName(const QString& name);
