#pragma once

#include <QString>

// Why a file operation failed, as the user reads it: Russian for the common
// reasons whatever the system's locale, the system's own text otherwise.
QString ReasonText(int error);

// Whether the error says that this user may not do it: a matter of access
// rights, which the user can change.
bool IsAccessDenied(int error);
