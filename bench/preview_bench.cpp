// Decodes the preview of a 24-megapixel JPEG for the preparation screen's
// photo box, baseline and progressive, and decodes the same files with
// `djpeg -scale 1/8` in the same run. The preview should cost at most 1.3
// times djpeg.

#include "median.h"
#include "noisy_photo.h"
#include "preview/preview_decode.h"
#include "screens/form_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Rounds = 15;

double PreviewMilliseconds(QSize box, const QString& photo) {
    QElapsedTimer timer;
    timer.start();
    const QImage picture = DecodePreview(photo, box);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (picture.isNull())
        qFatal("the preview stayed empty");
    return elapsed;
}

double DjpegMilliseconds(const QString& photo) {
    QElapsedTimer timer;
    timer.start();
    const int status = QProcess::execute(QStringLiteral("djpeg"),
                                         {"-scale", "1/8", "-outfile", "/dev/null", photo});
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (status != 0)
        qFatal("djpeg failed");
    return elapsed;
}

// The ratio of the preview to djpeg for one file, its line printed.
double Compare(QTextStream& out, const QString& kind, QSize box, const QString& photo) {
    // One untimed round of each fills the disk cache for both.
    PreviewMilliseconds(box, photo);
    DjpegMilliseconds(photo);
    QList<double> previews;
    QList<double> djpegs;
    for (int round = 0; round < Rounds; ++round) {
        previews.append(PreviewMilliseconds(box, photo));
        djpegs.append(DjpegMilliseconds(photo));
    }
    const double ratio = Median(previews) / Median(djpegs);
    out << QStringLiteral("%1 %2x%3 JPEG of %4 MB into a %5x%6 box, %7 rounds: preview %8; "
                          "djpeg -scale 1/8 %9; ratio %10\n")
               .arg(kind)
               .arg(NoisyPhotoWidth)
               .arg(NoisyPhotoHeight)
               .arg(QFileInfo(photo).size() / 1e6, 0, 'f', 1)
               .arg(box.width())
               .arg(box.height())
               .arg(Rounds)
               .arg(Spread(previews), Spread(djpegs))
               .arg(ratio, 0, 'f', 2);
    return ratio;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString baseline = root.filePath(QStringLiteral("camera.jpg"));
    const QString progressive = root.filePath(QStringLiteral("progressive.jpg"));
    WriteNoisyPhoto(baseline);
    WriteNoisyPhoto(progressive, true);

    FormP screen(Album);
    auto* box = screen.findChild<QLabel*>(QStringLiteral("Image1"));
    if (!box)
        qFatal("the preparation screen has no Image1");
    const QSize size = box->contentsRect().size();
    QTextStream out(stdout);
    const double baselineRatio = Compare(out, QStringLiteral("baseline"), size, baseline);
    const double progressiveRatio = Compare(out, QStringLiteral("progressive"), size, progressive);
    const double worst = std::max(baselineRatio, progressiveRatio);
    out << QStringLiteral("the larger ratio %1 (target at most 1.3)\n").arg(worst, 0, 'f', 2);
    return 0;
}
