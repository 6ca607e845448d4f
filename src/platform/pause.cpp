/*
 * Waits through a replaceable function held in one static; setting an empty function brings back
 * the real thread sleep, so Pause has one to call.
 */
#include "platform/pause.h"

#include <QThread>

namespace {

void Sleep(int milliseconds) {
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
