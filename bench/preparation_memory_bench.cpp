// Walks 40 photos of 24 megapixels on the preparation screen, every fourth
// one progressive and half of them of unusual kinds: down the list with a
// pause on each photo, so that its neighbours are decoded ahead, and back up
// again. Reports the process's peak memory (VmHWM) against the target of
// 100 MB.

#include "camera_album.h"
#include "state/album_state.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr double TargetMegabytes = 100;
constexpr int PauseMilliseconds = 150;

// A line of /proc/self/status in megabytes, such as VmHWM (the peak) or VmRSS.
double StatusMegabytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    qFatal("no %s in /proc/self/status", key.constData());
}

} // namespace

int main(int argc, char** argv) {
    if (WriteCameraPhotoIfAsked(argc, argv))
        return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    // The photos are written before, so that the peak is the screen's alone.
    QListWidget* list = OpenCameraAlbum(root.path() + QLatin1Char('/'), true);
    for (int row = 0; row < MaxPhotos; ++row) {
        list->setCurrentRow(row);
        Linger(PauseMilliseconds);
    }
    for (int row = MaxPhotos - 1; row >= 0; --row) {
        list->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const double peak = StatusMegabytes("VmHWM");
    const double now = StatusMegabytes("VmRSS");
    QTextStream out(stdout);
    out << QStringLiteral("%1 photos of 24 megapixels, every fourth progressive, half of unusual "
                          "kinds, walked down with "
                          "a %2 ms pause on each and back: peak memory (VmHWM) %3 MB, %4 MB "
                          "at the end\n")
               .arg(MaxPhotos)
               .arg(PauseMilliseconds)
               .arg(peak, 0, 'f', 1)
               .arg(now, 0, 'f', 1);
    out << QStringLiteral("ratio %1 of the %2 MB target (target under 1)\n")
               .arg(peak / TargetMegabytes, 0, 'f', 2)
               .arg(TargetMegabytes);
    return 0;
}
