#pragma once

#include <QString>

#include <functional>

// Shows a progress caption at once, while the caller keeps the thread: the
// generation screen sets its label and repaints it.
using ProgressFunction = std::function<void(const QString& caption)>;
void SetProgressFunction(ProgressFunction show);

void ShowProgress(const QString& caption);
