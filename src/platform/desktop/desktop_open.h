#pragma once

#include <QString>

#include <functional>

// Opens a file with the desktop's default program, without waiting for it.
// The path is handed over as one item, never as a command line to split.
// Returns false when nothing could be started.
using OpenFunction = std::function<bool(const QString& filePath)>;
void SetOpenFunction(OpenFunction open);

bool OpenWithDesktop(const QString& filePath);
