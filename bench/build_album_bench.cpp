// Builds an album of 40 photos of a few megabytes in the keep mode, with the
// pauses left out, and copies the same photos with cp in the same run. The
// build should cost at most 1.2 times the plain copy.

#include "fixtures.h"
#include "generate/build_album.h"
#include "median.h"
#include "platform/file_ops.h"
#include "platform/pause.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Repetitions = 7;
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

double BuildMilliseconds(const QString& source, int run) {
    Album.AlbumTitle = QStringLiteral("Альбом %1").arg(run);
    if (const FileResult failure = CreateFolder(source + Album.AlbumTitle))
        qFatal("%s", qPrintable(FailureText(*failure)));
    QElapsedTimer timer;
    timer.start();
    if (const std::optional<BuildProblem> problem = BuildAlbum())
        qFatal("%s", qPrintable(BuildProblemText(*problem)));
    return timer.nsecsElapsed() / 1e6;
}

double CopyMilliseconds(const QString& copies, int run) {
    const QString target = copies + QString::number(run);
    if (const FileResult failure = CreateFolder(target))
        qFatal("%s", qPrintable(FailureText(*failure)));
    QStringList arguments;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k)
        arguments << Album.ImagePaths[k];
    arguments << target;
    QElapsedTimer timer;
    timer.start();
    if (QProcess::execute(QStringLiteral("cp"), arguments) != 0)
        qFatal("cp failed");
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QString source = root.path() + QStringLiteral("/Поездка/");
    const QString copies = root.path() + QStringLiteral("/cp-");
    if (CreateFolder(source))
        return 1;
    ResetToFreshStart(source);
    Album.KeepSourceFolder = true;
    Album.NoThumbnails = true;
    SetPauseFunction([](int) {});
    MakePhotos(source);

    // Build and copy take turns, so that both meet the same state of the disk cache.
    QList<double> builds;
    QList<double> plainCopies;
    for (int run = 0; run < Repetitions; ++run) {
        builds.append(BuildMilliseconds(source, run));
        plainCopies.append(CopyMilliseconds(copies, run));
    }
    const double build = Median(builds);
    const double copy = Median(plainCopies);
    QTextStream(stdout) << QStringLiteral(
                               "%1 photos of %2 MB, median of %3 runs: build %4 ms, cp %5 ms, "
                               "ratio %6 (target at most 1.2)\n")
                               .arg(MaxPhotos)
                               .arg(PhotoBytes / (1024 * 1024))
                               .arg(Repetitions)
                               .arg(build, 0, 'f', 1)
                               .arg(copy, 0, 'f', 1)
                               .arg(build / copy, 0, 'f', 2);
    return 0;
}
