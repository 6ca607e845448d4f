/*
 * Makes each kind of JPEG once in a child run, copies the files to photo1.jpg onward and opens the
 * preparation screen on them. OpenCameraAlbum starts the same program again through WrittenPhoto,
 * and WriteCameraPhotoIfAsked answers in that child by generating the bytes and saving them.
 * Parent and child agree through the option and the kind names, while the order of the names
 * decides which file a place receives.
 */
#include "camera_album.h"

#include "noisy_photo.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "unusual_jpegs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QTimer>

namespace {

const char WriteOption[] = "--write-photo";

// The kinds of photo written, by name: the usual two, then the unusual ones.
const QStringList Kinds = {
    "baseline",         "progressive",      "arithmetic", "arithmetic-progressive", "cmyk",
    "cmyk-progressive", "ycck-progressive", "metadata",   "metadata-progressive",   "appended",
    "cut-progressive",  "12-bit",           "lossless"};
// The first two kinds must stay baseline and progressive: OpenCameraAlbum takes them by index 0
// and 1 and counts the unusual ones from here.
constexpr int UsualKinds = 2;

// Both usual codings are made whatever the kind, since several others are built from their bytes;
// an unknown kind ends the program.
QByteArray PhotoBytes(const QString& kind) {
    const QImage photo = NoisyPhoto();
    const QByteArray baseline = LibjpegBytes(photo, {});
    const QByteArray progressive = LibjpegBytes(photo, {.progressive = true});
    const qsizetype metadata = 13 * 1024 * 1024;
    if (kind == "baseline")
        return baseline;
    if (kind == "progressive")
        return progressive;
    if (kind == "arithmetic")
        return LibjpegBytes(photo, {.arithmetic = true});
    if (kind == "arithmetic-progressive")
        return LibjpegBytes(photo, {.progressive = true, .arithmetic = true});
    if (kind == "cmyk")
        return LibjpegBytes(photo, {.colours = JpegCoding::Cmyk});
    if (kind == "cmyk-progressive")
        return LibjpegBytes(photo, {.colours = JpegCoding::Cmyk, .progressive = true});
    if (kind == "ycck-progressive")
        return LibjpegBytes(photo, {.colours = JpegCoding::Ycck, .progressive = true});
    if (kind == "metadata")
        return WithMetadata(baseline, metadata);
    if (kind == "metadata-progressive")
        return WithMetadata(progressive, metadata);
    if (kind == "appended")
        return baseline + progressive;
    if (kind == "cut-progressive")
        return progressive.left(progressive.size() / 2);
    // Frame marker 0xC1 is extended sequential coding, which permits 12-bit samples where baseline
    // permits only 8.
    if (kind == "12-bit")
        return ClaimingFrame(baseline, {.marker = 0xC1, .precision = 12});
    if (kind == "lossless")
        return ClaimingFrame(baseline, {.marker = 0xC3});
    qFatal("no photo of the kind %s", qPrintable(kind));
}

QString WrittenPhoto(const QString& folder, const QString& kind) {
    const QString path = folder + kind + QStringLiteral(".jpg");
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {WriteOption, path, kind}) != 0)
        qFatal("the photo could not be written");
    return path;
}

// Places 3, 7, 11 … stay baseline and 4, 8, 12 … progressive, so an unusual album still holds both
// usual kinds.
bool IsUnusualPlace(int k) {
    return k % 4 == 1 || k % 4 == 2;
}

} // namespace

bool WriteCameraPhotoIfAsked(int argc, char** argv) {
    // An ordinary run leaves here before any application object exists, so main can create its
    // own.
    if (argc != 4 || QByteArray(argv[1]) != WriteOption)
        return false;
    QGuiApplication app(argc, argv);
    QFile photo(QString::fromLocal8Bit(argv[2]));
    if (!photo.open(QIODevice::WriteOnly) ||
        photo.write(PhotoBytes(QString::fromLocal8Bit(argv[3]))) != photo.size())
        qFatal("cannot write %s", argv[2]);
    return true;
}

bool IsProgressivePlace(int k) {
    return k % 4 == 0;
}

QListWidget* OpenCameraAlbum(const QString& folder, bool unusual) {
    ResetAlbumState();
    ApplySelectionDefaults(Album, folder);
    Album.SourceFolder = folder;
    Album.NoThumbnails = true;
    Album.UseFileNames = false;
    Album.PhotoCount = MaxPhotos;
    QStringList written;
    for (const QString& kind : Kinds.mid(0, unusual ? Kinds.size() : UsualKinds))
        written.append(WrittenPhoto(folder, kind));
    int nextUnusual = 0;
    for (int k = 1; k <= MaxPhotos; ++k) {
        Album.ImagePaths[k] = folder + QStringLiteral("photo%1.jpg").arg(k);
        QString photo = written[IsProgressivePlace(k) ? 1 : 0];
        // The 11 unusual kinds take turns over 20 places: place 1 gets index 2, place 2 index 3,
        // and the twelfth, place 22, wraps round to index 2.
        if (unusual && IsUnusualPlace(k))
            photo = written[UsualKinds + nextUnusual++ % (Kinds.size() - UsualKinds)];
        // QFile::copy never overwrites, so the folder must not already hold photos of these names.
        if (!QFile::copy(photo, Album.ImagePaths[k]))
            qFatal("cannot copy the photo");
    }
    GoOnToPreparation();
    auto* list = PreparationScreenIfOpen()->findChild<QListWidget*>(QStringLiteral("List1"));
    if (!list || list->count() != MaxPhotos)
        qFatal("the preparation screen does not list the photos");
    return list;
}

// A handler still running when the time is up delays the return, so the pause can last longer than
// asked.
void Linger(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
