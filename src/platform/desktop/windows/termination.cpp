#include "platform/desktop/termination.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <windows.h>

namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

// Set once the program ends, for the system's thread that waits for it.
HANDLE Ended = nullptr;

void RequestEnd() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { Handler()(); }, Qt::QueuedConnection);
}

// Runs on a thread of the system's own. A closed console, a logout or a
// shutdown ends the process once this returns, so it waits for the flow.
BOOL WINAPI ConsoleRequest(DWORD request) {
    RequestEnd();
    if (request == CTRL_CLOSE_EVENT || request == CTRL_LOGOFF_EVENT ||
        request == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(Ended, 4500);
    return TRUE;
}

// A logout or a shutdown tells the windows WM_ENDSESSION, and the process ends
// once it is answered: the flow runs to its end before the answer.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || !msg->wParam || ending_)
            return false;
        ending_ = true;
        QEventLoop untilEnded;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &untilEnded,
                         &QEventLoop::quit);
        // The system waits some seconds before it asks the user about the
        // program; the flow is given most of them.
        QTimer::singleShot(4000, &untilEnded, &QEventLoop::quit);
        RequestEnd();
        untilEnded.exec();
        *result = 0;
        return true;
    }

private:
    bool ending_ = false;
};

} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    Handler() = std::move(handler);
    if (!Ended) {
        Ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { SetEvent(Ended); });
        SetConsoleCtrlHandler(ConsoleRequest, TRUE);
        QCoreApplication::instance()->installNativeEventFilter(new SessionEnd);
    }
}
