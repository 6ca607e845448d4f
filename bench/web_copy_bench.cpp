// Web copies of forty camera photos of 24 megapixels (a quarter progressive,
// a quarter portraits by their EXIF orientation), against libvips'
// vipsthumbnail at the same size and quality and against the decode floor,
// djpeg -scale 1/4, both one process per photo through xargs -P $(nproc); on
// all cores and pinned to one. Then the peak memory and the album's size of a
// whole build, and the copies' likeness (SSIM) to a Lanczos reference from the
// full decode.
//   web_copy_bench [rounds, default 5]
#include "camera_metadata.h"
#include "generate/build_album.h"
#include "generate/web_copy.h"
#include "generate/web_copy_maker.h"
#include "median.h"
#include "noisy_photo.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "state/album_state.h"
#include "unusual_jpegs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// First argument of a child run. The benchmark starts its own executable again, and main picks the
// task by this word together with the argument count, program name included: 4 for a photo, 3 for
// the other two.
const QString WriteOption = QStringLiteral("--write-photo");
const QString MakeOption = QStringLiteral("--make-copies");
const QString BuildOption = QStringLiteral("--build-album");

// One stream for main and CompareQuality, so that their lines share a buffer and keep their order.
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// Joins folder and name as they are, so the folder must end in a slash. The names come sorted, and
// subfolders such as the built album's are left out.
QStringList Photos(const QString& folder) {
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files))
        paths.append(folder + name);
    return paths;
}

// The peak resident memory of this process so far, or -1 when it cannot be read. A line "VmHWM:
// 20480 kB" loses its six-character key and gives 20480.
qint64 PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A zone plate of the photo's size: rings whose frequency grows from the
// centre to the limit of the pixels at the corners, where a resampler that
// lets too much through shows ripples.
QImage ZonePlate() {
    QImage plate(NoisyPhotoWidth, NoisyPhotoHeight, QImage::Format_RGB32);
    const double cx = plate.width() / 2.0, cy = plate.height() / 2.0;
    // The phase k * r2 advances by 2 * k * r radians a pixel. At a corner r is hypot(3000, 2000),
    // about 3606, which makes that exactly pi: a full wave every two pixels, the finest a pixel
    // grid can hold.
    const double k = M_PI * 0.5 / std::hypot(cx, cy);
    for (int y = 0; y < plate.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(plate.scanLine(y));
        for (int x = 0; x < plate.width(); ++x) {
            const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Swings from 0.5 to 254.5 and rounds to 1 to 255, so the value fits a byte without
            // clamping.
            const int v = int(std::lround(127.5 + 127 * std::cos(k * r2)));
            line[x] = qRgb(v, v, v);
        }
    }
    return plate;
}

// Child runs: the photo of a kind, the copies of a folder's photos, a build.
int WritePhoto(const QString& path, const QString& kind) {
    // The kind's beginning chooses the picture and its end the coding, so "zoneplate-progressive"
    // gets both. A kind that matches nothing here becomes the baseline noisy photo.
    const QImage photo = kind.startsWith(QLatin1String("zoneplate")) ? ZonePlate() : NoisyPhoto();
    // At quality 93, as cameras write: the noise then weighs as a camera's does.
    QByteArray bytes = LibjpegBytes(
        photo, {.progressive = kind.endsWith(QLatin1String("progressive")), .quality = 93});
    if (kind == QLatin1String("portrait"))
        bytes = WithCameraMetadata(bytes, 6);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
}

int MakeCopies(const QString& folder) {
    const QStringList photos = Photos(folder);
    WebCopyMaker maker(photos, WebCopyShape::Framed, Qt::white);
    maker.WaitForAll();
    // A negative index means that no copy failed; otherwise it points into the same list the maker
    // was given.
    if (maker.FirstFailure() >= 0) {
        std::fprintf(stderr, "no copy of %s\n", qPrintable(photos[maker.FirstFailure()]));
        return 1;
    }
    return 0;
}

int BuildWebAlbum(const QString& folder) {
    ResetAlbumState();
    ApplySelectionDefaults(Album, folder);
    Album.AlbumTitle = QStringLiteral("WEB");
    Album.NoThumbnails = true;
    Album.KeepSourceFolder = true;
    Album.WebCopies = true;
    // ImagePaths is filled from place 1: the count is raised before it is used as the index, and
    // it has to start at 0.
    for (const QString& path : Photos(folder))
        Album.ImagePaths[++Album.PhotoCount] = path;
    SetPauseFunction([](int) {});
    SetProgressFunction([](const QString&) {});
    // mkdir also fails when the folder exists already, so a second build in the same photo folder
    // ends here with status 1.
    if (!QDir(folder).mkdir(Album.AlbumTitle))
        return 1;
    if (const std::optional<BuildProblem> problem = BuildAlbum(Album)) {
        std::fprintf(stderr, "%s\n", qPrintable(BuildProblemText(*problem)));
        return 1;
    }
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(Album.AlbumFolder).entryInfoList(QDir::Files))
        bytes += file.size();
    // The parent splits this line at its space and expects exactly two numbers, so nothing else
    // may reach stdout in this run. Messages go to stderr.
    std::printf("%lld %lld\n", PeakKilobytes(), bytes);
    return 0;
}

// Milliseconds of one command, started through sh.
double Timed(const QString& command) {
    QElapsedTimer timer;
    timer.start();
    // The time includes starting the shell. For a pipeline sh returns the status of the last
    // command, here xargs, which is not zero when one of its processes failed, so a single bad
    // photo ends the benchmark.
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}) != 0)
        qFatal("failed: %s", qPrintable(command));
    return double(timer.nsecsElapsed()) / 1e6;
}

QString ShellQuoted(const QString& text) {
    return u'\'' + text + u'\'';
}

// The mean SSIM of the luma of two pictures of one size, over 8 x 8 windows
// every 4 pixels, with the usual constants for 8-bit values.
double Ssim(const QImage& first, const QImage& second) {
    const QImage a = first.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = second.convertToFormat(QImage::Format_Grayscale8);
    const double c1 = std::pow(0.01 * 255, 2), c2 = std::pow(0.03 * 255, 2);
    double sum = 0;
    int windows = 0;
    for (int y = 0; y + 8 <= a.height(); y += 4) {
        for (int x = 0; x + 8 <= a.width(); x += 4) {
            double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
            for (int dy = 0; dy < 8; ++dy) {
                const uchar* ra = a.constScanLine(y + dy) + x;
                const uchar* rb = b.constScanLine(y + dy) + x;
                for (int dx = 0; dx < 8; ++dx) {
                    ma += ra[dx];
                    mb += rb[dx];
                    va += ra[dx] * ra[dx];
                    vb += rb[dx] * rb[dx];
                    cov += ra[dx] * rb[dx];
                }
            }
            ma /= 64;
            mb /= 64;
            // The variance as the mean of the squares less the square of the mean: 32 pixels of 0
            // and 32 of 200 give 20000 - 100 * 100 = 10000. The covariance below works alike.
            va = va / 64 - ma * ma;
            vb = vb / 64 - mb * mb;
            cov = cov / 64 - ma * mb;
            // c1 and c2 keep the divisor above zero where both windows are black or flat.
            sum +=
                ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return sum / windows;
}

// The reader's automatic transform stays off, its default, so the pixels come as stored, whatever
// orientation the metadata gives. The picture is null when the file cannot be read.
QImage Read(const QString& path) {
    return QImageReader(path).read();
}

// SSIM against a Lanczos reference of the full decode: the reference's own
// q85 encode, the copy, and vipsthumbnail's. On the zone plate a lower SSIM
// than vipsthumbnail's means more ripple.
void CompareQuality(const QString& photo, const QString& work) {
    const QString reference = work + QStringLiteral("reference.png");
    const QString referenceJpeg = work + QStringLiteral("reference.jpg");
    const QString thumbnail = work + QStringLiteral("thumbnail.jpg");
    const QImage full = Read(photo);
    // All three results must come out at one size. For a 6000 x 4000 photo the factor is 1200 /
    // 6000 = 0.2, which gives 1200 x 800; the 1200 x 820 box gives the same, as the width is its
    // tighter limit.
    Timed(QStringLiteral("vips resize %1 %2 %3 --kernel lanczos3 && vips jpegsave %2 %4 --Q 85 "
                         "--strip && vipsthumbnail %1 --size %5x%6 -o %7")
              .arg(ShellQuoted(photo), ShellQuoted(reference))
              .arg(double(1200) / full.width())
              .arg(ShellQuoted(referenceJpeg))
              .arg(1200)
              .arg(820)
              .arg(ShellQuoted(thumbnail + QStringLiteral("[Q=85,strip]"))));
    const QImage exact = Read(reference);
    const WebCopy copy = MakeWebCopy(photo, WebCopyShape::Fitted, Qt::white);
    QImage ours;
    ours.loadFromData(copy.jpeg, "jpeg");
    const QImage vips = Read(thumbnail);
    // Ssim walks both pictures with the first one's bounds, so unequal sizes must stop here. A
    // copy that did not decode is 0 x 0 and stops here too.
    if (ours.size() != exact.size() || vips.size() != exact.size())
        qFatal("sizes differ");
    Out() << QStringLiteral("SSIM %1: reference q85 %2, web copy %3, vipsthumbnail %4\n")
                 .arg(QFileInfo(photo).fileName())
                 .arg(Ssim(Read(referenceJpeg), exact), 0, 'f', 4)
                 .arg(Ssim(ours, exact), 0, 'f', 4)
                 .arg(Ssim(vips, exact), 0, 'f', 4);
    Out().flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == WriteOption)
        return WritePhoto(arguments[2], arguments[3]);
    if (arguments.size() == 3 && arguments[1] == MakeOption)
        return MakeCopies(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == BuildOption)
        return BuildWebAlbum(arguments[2]);
    for (const char* tool : {"vipsthumbnail", "djpeg", "taskset", "xargs"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            qFatal("%s is missing: run scripts/setup.sh bench", tool);
    }
    // Median and Spread need at least one value, so this must be 1 or more. With an even number
    // Median takes the upper of the two middle values: the third of four.
    const int rounds = arguments.value(1, QStringLiteral("5")).toInt();

    QTemporaryDir root;
    const QString photos = root.filePath(QStringLiteral("photos")) + u'/';
    const QString thumbnails = root.filePath(QStringLiteral("vips")) + u'/';
    QDir().mkpath(photos);
    QDir().mkpath(thumbnails);
    const QString self = QCoreApplication::applicationFilePath();
    // Each kind is encoded once, in a child process, and stays in the root folder. The zone plates
    // serve the quality comparison alone and never enter the timed folder.
    for (const QString kind :
         {"baseline", "progressive", "portrait", "zoneplate", "zoneplate-progressive"}) {
        if (QProcess::execute(
                self, {WriteOption, root.filePath(kind + QStringLiteral(".jpg")), kind}) != 0)
            qFatal("cannot write the photos");
    }
    for (int k = 1; k <= MaxPhotos; ++k) {
        // Of each four photos the first is a portrait, the fourth progressive and the two between
        // baseline: photo01 is a portrait, photo04 progressive.
        const char* kind = k % 4 == 0 ? "progressive" : k % 4 == 1 ? "portrait" : "baseline";
        QFile::copy(root.filePath(QLatin1String(kind) + QStringLiteral(".jpg")),
                    photos + QStringLiteral("photo%1.jpg").arg(k, 2, 10, QLatin1Char('0')));
    }
    qint64 photoBytes = 0;
    for (const QString& photo : Photos(photos))
        photoBytes += QFileInfo(photo).size();
    Out() << "40 photos of 24 MP in " << photos << ", " << rounds << " rounds, "
          << QString::number(double(photoBytes) / MaxPhotos / NoisyPhotoWidth / NoisyPhotoHeight,
                             'f', 2)
          << " bytes a pixel (at least 0.35)\n";

    const QString each =
        QStringLiteral("cd %1 && ls *.jpg | xargs -P \"$(nproc)\" -n 1 ").arg(ShellQuoted(photos));
    // vipsthumbnail puts the input's base name in place of %s, so each photo gets a file of its
    // own.
    const QString vips =
        each + QStringLiteral("vipsthumbnail --size 1200x820 -o %1")
                   .arg(ShellQuoted(thumbnails + QStringLiteral("%s.jpg[Q=85,strip]")));
    // A quarter of 6000 x 4000 is 1500 x 1000, still above the copy's 1200 pixels of width. The
    // output is thrown away, so little but the decoding is timed.
    const QString djpeg = each + QStringLiteral("djpeg -scale 1/4 -outfile /dev/null");
    const QString ours = ShellQuoted(self) + u' ' + MakeOption + u' ' + ShellQuoted(photos);
    QList<double> ratios;
    for (const bool pinned : {false, true}) {
        const QString pin = pinned ? QStringLiteral("taskset -c 0 ") : QString();
        QList<double> copies, thumbnailer, floor;
        // The three take turns within a round, so that a slow spell of the machine falls on all of
        // them rather than on one.
        for (int round = 0; round < rounds; ++round) {
            copies.append(Timed(pin + ours));
            // taskset starts a single program, so the whole pipeline goes into an inner sh that it
            // can pin. The processes below inherit the pin, and nproc, which counts only the cores
            // allowed, then answers 1.
            thumbnailer.append(Timed(pin + QStringLiteral("sh -c ") + ShellQuoted(vips)));
            floor.append(Timed(pin + QStringLiteral("sh -c ") + ShellQuoted(djpeg)));
        }
        const char* where = pinned ? "one core" : "all cores";
        Out() << where << ", web copies:         " << Spread(copies) << '\n'
              << where << ", vipsthumbnail:      " << Spread(thumbnailer) << '\n'
              << where << ", djpeg -scale 1/4:   " << Spread(floor) << '\n';
        // Two ratios per pass, so the list ends as all cores against vipsthumbnail and djpeg at 0
        // and 1, and one core against them at 2 and 3. The last report reads them by these places.
        ratios << Median(copies) / Median(thumbnailer) << Median(copies) / Median(floor);
        Out().flush();
    }

    // A process of its own, so that the peak covers the build alone and none of this run's work.
    // Its stdout is kept for the two numbers while its errors pass through to the terminal.
    QProcess build;
    build.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    build.start(self, {BuildOption, photos});
    build.waitForFinished(-1);
    const QList<QByteArray> built = build.readAllStandardOutput().trimmed().split(' ');
    // Empty output still splits into one empty part, so a child that never started or printed
    // nothing is caught by the size.
    if (build.exitCode() != 0 || built.size() != 2)
        qFatal("the build failed");
    Out() << "whole build: peak memory " << built[0].toLongLong() / 1024 << " MB (at most 300), "
          << "album " << QString::number(built[1].toDouble() / 1e6, 'f', 1) << " MB (at most 15)\n";

    // The portrait is not compared: it holds the baseline photo's picture and differs in its
    // metadata.
    for (const QString kind : {"baseline", "progressive", "zoneplate", "zoneplate-progressive"})
        CompareQuality(root.filePath(kind + QStringLiteral(".jpg")), root.path() + u'/');

    Out() << QStringLiteral("ratio: web copies / vipsthumbnail %1 (all cores), %2 (one core), "
                            "target at most 1.0; / djpeg %3 (all cores), %4 (one core), target "
                            "at most 1.5\n")
                 .arg(ratios[0], 0, 'f', 2)
                 .arg(ratios[2], 0, 'f', 2)
                 .arg(ratios[1], 0, 'f', 2)
                 .arg(ratios[3], 0, 'f', 2);
    return 0;
}
