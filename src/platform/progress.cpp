/*
 * Passes captions to one replaceable function; while none is set, or after an empty one, they are
 * dropped.
 */
#include "platform/progress.h"

namespace {

ProgressFunction& Current() {
    static ProgressFunction show;
    return show;
}

} // namespace

void SetProgressFunction(ProgressFunction show) {
    Current() = std::move(show);
}

void ShowProgress(const QString& caption) {
    if (Current())
        Current()(caption);
}
