// A generic Qt plugin for the start-up benchmark. Loaded into a program
// through QT_QPA_GENERIC_PLUGINS, it ends the program once its first window
// has been exposed and painted, so that the whole process can be timed from
// outside without changing the program.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWindow>

namespace {

class ExposeProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!ended && event->type() == QEvent::Expose && window && window->isExposed()) {
            ended = true;
            // Queued, so that the window paints first and the program's own
            // event loop is running when the quit arrives.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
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
