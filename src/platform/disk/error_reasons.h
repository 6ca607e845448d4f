#pragma once

#include <QString>

// Why a file operation failed, as the user reads it: Russian for the common
// reasons whatever the system's locale, the system's own text otherwise.
QString ReasonText(int error);
