#pragma once

#include <QString>

#include <functional>

// Shows a progress caption while the caller keeps the thread: the generation
// screen sets its label and paints it, at most once per screen refresh. A
// caption that came too soon after the last one painted waits; paintPending
// paints it, and runs before every real pause and before the build's outcome
// shows, so the latest caption is always seen.
using ProgressFunction = std::function<void(const QString& caption)>;
using PendingProgressFunction = std::function<void()>;
void SetProgressFunction(ProgressFunction show, PendingProgressFunction paintPending = {});

void ShowProgress(const QString& caption);

// The photo (1 to PhotoCount) that the next caption is about: the screen
// counts photos by it.
using ProgressPhotoFunction = std::function<void(int photo)>;
void SetProgressPhotoFunction(ProgressPhotoFunction photo);
// The caption of what is done to this photo.
void ShowProgress(const QString& caption, int photo);

// Paints the caption still waiting, if any.
void PaintPendingProgress();
