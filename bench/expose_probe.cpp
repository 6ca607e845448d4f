// A generic Qt plugin for the start-up benchmark. Loaded into a program
// through QT_QPA_GENERIC_PLUGINS, it notes the moment the program's first
// window has been exposed and painted, with the processor time the process
// has used so far (CLOCK_MONOTONIC and CLOCK_PROCESS_CPUTIME_ID, in
// nanoseconds, into the file named by KADRIX_FIRST_FRAME_FILE), and then
// ends the program, so that the start can be timed from outside without
// changing the program.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QWindow>

#include <time.h>

namespace {

QByteArray Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec);
}

void NoteFirstFrame() {
    const QByteArray painted = Nanoseconds(CLOCK_MONOTONIC);
    const QByteArray used = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    QFile note(qEnvironmentVariable("KADRIX_FIRST_FRAME_FILE"));
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(painted + ' ' + used);
    QCoreApplication::quit();
}

class ExposeProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!ended && event->type() == QEvent::Expose && window && window->isExposed()) {
            ended = true;
            // Queued: the window paints its first frame while it handles the
            // expose, and the moment is taken once that is done.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &NoteFirstFrame,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool ended = false;
};

} // namespace

class ExposeProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "expose_probe.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* probe = new ExposeProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "expose_probe.moc"
