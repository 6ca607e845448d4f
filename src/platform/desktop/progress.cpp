/*
 * Passes captions and photo numbers on to installed functions; a call whose function is unset does
 * nothing, so callers need no check.
 */
#include "platform/desktop/progress.h"

namespace {

struct ProgressFunctions {
    ProgressFunction show;
    PendingProgressFunction paintPending;
    ProgressPhotoFunction photo;
};

ProgressFunctions& Current() {
    static ProgressFunctions functions;
    return functions;
}

} // namespace

void SetProgressFunction(ProgressFunction show, PendingProgressFunction paintPending) {
    // Both are replaced together: leaving out paintPending clears the earlier one.
    Current().show = std::move(show);
    Current().paintPending = std::move(paintPending);
}

void ShowProgress(const QString& caption) {
    if (Current().show)
        Current().show(caption);
}

void SetProgressPhotoFunction(ProgressPhotoFunction photo) {
    Current().photo = std::move(photo);
}

void ShowProgress(const QString& caption, int photo) {
    // The number goes first, so the photo is already known when its caption arrives.
    if (Current().photo)
        Current().photo(photo);
    ShowProgress(caption);
}

void PaintPendingProgress() {
    if (Current().paintPending)
        Current().paintPending();
}
