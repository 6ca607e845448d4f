// Builds an album of 40 photos of a few megabytes in the keep mode, with the
// pauses left out, from the generation screen with its progress label as the
// program shows it; in the same run copies the same photos with cp followed
// by a sync of the copies and their folder, the same durability as the
// build's, which puts the album on the disk before it reports it done. Each
// run's outputs are removed and written back to disk before the next, so
// that neither side pays for the other's. The build should cost at most 1.05
// times the copy and sync.

#include "fixtures.h"
#include "generate/build_album.h"
#include "median.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "platform/disk/file_ops.h"
#include "screens/progress_label.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <unistd.h>

namespace {

constexpr int Repetitions = 15;
constexpr qsizetype PhotoBytes = 3 * 1024 * 1024;

// Only copied, never decoded, so any bytes will do.
void MakePhotos(const QString& source) {
    QRandomGenerator random(1251);
    for (qint16 k = 1; k <= MaxPhotos; ++k) {
        QByteArray bytes(PhotoBytes, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        const QString path = source + QStringLiteral("photo%1.jpg").arg(k);
        WriteBytes(path, bytes);
        Album.ImagePaths[k] = path;
        Album.PhotoTitles[k] = QStringLiteral("Фото %1").arg(k);
    }
    Album.PhotoCount = MaxPhotos;
}

void CreateOrEnd(const QString& folder) {
    if (const FileResult failure = CreateFolder(folder))
        qFatal("%s", qPrintable(FailureText(*failure)));
}

// The run's output gone and the disk idle again.
void RemoveOutput(const QString& folder) {
    if (!QDir(folder).removeRecursively())
        qFatal("cannot remove %s", qPrintable(folder));
    sync();
}

// As "Создать" does it: the build, then the last caption painted.
double BuildMilliseconds(const QString& source) {
    const QString album = source + Album.AlbumTitle;
    CreateOrEnd(album);
    QElapsedTimer timer;
    timer.start();
    const std::optional<BuildProblem> problem = BuildAlbum(Album);
    PaintPendingProgress();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (problem)
        qFatal("%s", qPrintable(BuildProblemText(*problem)));
    RemoveOutput(album);
    return elapsed;
}

double CopyMilliseconds(const QString& target) {
    CreateOrEnd(target);
    QStringList arguments;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k)
        arguments << Album.ImagePaths[k];
    arguments << target;
    // The same durability as the build's: every copy and the folder on the disk.
    QStringList copies;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k)
        copies << target + QStringLiteral("/photo%1.jpg").arg(k);
    copies << target;
    QElapsedTimer timer;
    timer.start();
    if (QProcess::execute(QStringLiteral("cp"), arguments) != 0)
        qFatal("cp failed");
    if (QProcess::execute(QStringLiteral("sync"), copies) != 0)
        qFatal("sync failed");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    RemoveOutput(target);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString source = root.path() + QStringLiteral("/Поездка/");
    CreateOrEnd(source);
    ResetToFreshStart(source);
    Album.KeepSourceFolder = true;
    Album.NoThumbnails = true;
    Album.AlbumTitle = QStringLiteral("Альбом");
    SetPauseFunction([](int) {});
    MakePhotos(source);
    sync();
    GoOnToPreparation();
    ShowGenerationScreen();
    InstallProgressLabel();
    QCoreApplication::processEvents();

    // Build and copy take turns, so that both meet the same state of the disk cache.
    QList<double> builds;
    QList<double> plainCopies;
    for (int run = 0; run < Repetitions; ++run) {
        builds.append(BuildMilliseconds(source));
        plainCopies.append(CopyMilliseconds(root.path() + QStringLiteral("/cp")));
    }
    const double ratio = Median(builds) / Median(plainCopies);
    QTextStream out(stdout);
    out << QStringLiteral(
               "%1 photos of %2 MB, %3 runs: build with the progress label %4; cp and sync %5\n")
               .arg(MaxPhotos)
               .arg(PhotoBytes / (1024 * 1024))
               .arg(Repetitions)
               .arg(Spread(builds), Spread(plainCopies));
    out << QStringLiteral("ratio %1 of the medians (target at most 1.05)\n").arg(ratio, 0, 'f', 2);
    return 0;
}
