// Walks 40 photos of 24 megapixels on the preparation screen, selecting each
// place of its list in turn, and reports the process's peak memory (VmHWM).
// The target is under 150 MB. A child run of this program writes the photo,
// so that making it, at full size in memory, leaves no trace in the peak.

#include "noisy_photo.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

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

void WritePhotos(const QString& folder) {
    const QString first = folder + QStringLiteral("photo1.jpg");
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {"--write", first}) != 0)
        qFatal("the photo could not be written");
    Album.ImagePaths[1] = first;
    for (int k = 2; k <= MaxPhotos; ++k) {
        Album.ImagePaths[k] = folder + QStringLiteral("photo%1.jpg").arg(k);
        if (!QFile::copy(first, Album.ImagePaths[k]))
            qFatal("cannot copy the photo");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        QGuiApplication app(argc, argv);
        WriteNoisyPhoto(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString folder = root.path() + QLatin1Char('/');
    ResetAlbumState();
    ApplySelectionDefaults(folder);
    Album.SourceFolder = folder;
    Album.NoThumbnails = true;
    Album.UseFileNames = false;
    Album.PhotoCount = MaxPhotos;
    WritePhotos(folder);
    const double before = StatusMegabytes("VmHWM");

    // The settings screen's step: the screen opens showing place 1.
    GoOnToPreparation();
    FormP* screen = PreparationScreenIfOpen();
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("List1"));
    if (!list || list->count() != MaxPhotos)
        qFatal("the preparation screen does not list the photos");
    for (int row = 0; row < MaxPhotos; ++row) {
        list->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    QTextStream(stdout) << QStringLiteral(
                               "%1 photos of %2x%3 walked on the preparation screen: peak "
                               "memory (VmHWM) %4 MB, %5 MB before the screen opened; target "
                               "under 150 MB\n")
                               .arg(MaxPhotos)
                               .arg(NoisyPhotoWidth)
                               .arg(NoisyPhotoHeight)
                               .arg(StatusMegabytes("VmHWM"), 0, 'f', 1)
                               .arg(before, 0, 'f', 1);
    return 0;
}
