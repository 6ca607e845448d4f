/*
 * Turns SIGTERM, SIGHUP and SIGINT into an event of the Qt loop: the signal handler writes a byte
 * to a pipe whose read end a QSocketNotifier watches.
 */
#include "platform/desktop/termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeUp[2] = {-1, -1};

// Only what a signal handler may do: one byte down the pipe.
extern "C" void NoteRequest(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    // Non-blocking, so a full pipe cannot stall the signal handler and the draining read ends once
    // the pipe is empty.
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler] {
        char bytes[16];
        // Signals that came before the loop woke are drained together and give one call.
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        handler();
    });
    // Installed last, so that the pipe exists before a signal writes to it.
    struct sigaction action {};
    action.sa_handler = NoteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
