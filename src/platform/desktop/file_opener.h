#pragma once

#include <QString>

// Opens the file with the desktop's default program, without waiting for
// that program; false when none could be started.
bool OpenWithDesktopProgram(const QString& filePath);
