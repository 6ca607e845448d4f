#include "camera_album.h"

#include "noisy_photo.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QTimer>

namespace {

const char WriteOption[] = "--write-photo";

QString WrittenPhoto(const QString& path, bool progressive) {
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {WriteOption, path, progressive ? "progressive" : "baseline"}) != 0)
        qFatal("the photo could not be written");
    return path;
}

} // namespace

bool WriteCameraPhotoIfAsked(int argc, char** argv) {
    if (argc != 4 || QByteArray(argv[1]) != WriteOption)
        return false;
    QGuiApplication app(argc, argv);
    WriteNoisyPhoto(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "progressive");
    return true;
}

bool IsProgressivePlace(int k) {
    return k % 4 == 0;
}

QListWidget* OpenCameraAlbum(const QString& folder) {
    ResetAlbumState();
    ApplySelectionDefaults(Album, folder);
    Album.SourceFolder = folder;
    Album.NoThumbnails = true;
    Album.UseFileNames = false;
    Album.PhotoCount = MaxPhotos;
    const QString baseline = WrittenPhoto(folder + QStringLiteral("baseline.jpg"), false);
    const QString progressive = WrittenPhoto(folder + QStringLiteral("progressive.jpg"), true);
    for (int k = 1; k <= MaxPhotos; ++k) {
        Album.ImagePaths[k] = folder + QStringLiteral("photo%1.jpg").arg(k);
        if (!QFile::copy(IsProgressivePlace(k) ? progressive : baseline, Album.ImagePaths[k]))
            qFatal("cannot copy the photo");
    }
    GoOnToPreparation();
    auto* list = PreparationScreenIfOpen()->findChild<QListWidget*>(QStringLiteral("List1"));
    if (!list || list->count() != MaxPhotos)
        qFatal("the preparation screen does not list the photos");
    return list;
}

void Linger(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
