#pragma once

#include <QString>

// A conversion in place that a crash or a power cut stopped among its renames
// left a journal in the folder: the pending renames are completed, and the
// user is told what was done, or why it could not be.
void CompleteInterruptedConversion(const QString& folder);
