#include "platform/desktop/progress.h"

namespace {

struct ProgressFunctions {
    ProgressFunction show;
    PendingProgressFunction paintPending;
};

ProgressFunctions& Current() {
    static ProgressFunctions functions;
    return functions;
}

} // namespace

void SetProgressFunction(ProgressFunction show, PendingProgressFunction paintPending) {
    Current() = {std::move(show), std::move(paintPending)};
}

void ShowProgress(const QString& caption) {
    if (Current().show)
        Current().show(caption);
}

void PaintPendingProgress() {
    if (Current().paintPending)
        Current().paintPending();
}
