#include "platform/desktop/pause.h"

#include "platform/desktop/progress.h"

#include <QThread>

namespace {

// The screen stands still for the pause, so it shows the latest caption first.
void Sleep(int milliseconds) {
    PaintPendingProgress();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

PauseFunction& Current() {
    static PauseFunction pause = Sleep;
    return pause;
}

} // namespace

void SetPauseFunction(PauseFunction pause) {
    Current() = pause ? std::move(pause) : PauseFunction(Sleep);
}

void Pause(int milliseconds) {
    Current()(milliseconds);
}
