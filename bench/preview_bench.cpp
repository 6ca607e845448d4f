// Shows a 24-megapixel JPEG in the preparation screen's photo box through the
// screens' preview helper, and decodes the same file with `djpeg -scale 1/8`
// in the same run. The preview should cost at most 1.3 times djpeg.

#include "median.h"
#include "noisy_photo.h"
#include "screens/form_p.h"
#include "screens/picture_preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Rounds = 15;

double PreviewMilliseconds(QLabel* box, const QString& photo) {
    QElapsedTimer timer;
    timer.start();
    ShowPicture(box, photo);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (box->pixmap().isNull())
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString photo = root.filePath(QStringLiteral("camera.jpg"));
    WriteNoisyPhoto(photo);

    FormP screen;
    auto* box = screen.findChild<QLabel*>(QStringLiteral("Image1"));
    if (!box)
        qFatal("the preparation screen has no Image1");

    // One untimed round of each fills the disk cache for both.
    PreviewMilliseconds(box, photo);
    DjpegMilliseconds(photo);
    QList<double> previews;
    QList<double> djpegs;
    for (int round = 0; round < Rounds; ++round) {
        previews.append(PreviewMilliseconds(box, photo));
        djpegs.append(DjpegMilliseconds(photo));
    }
    const double preview = Median(previews);
    const double djpeg = Median(djpegs);
    const QSize size = box->contentsRect().size();
    QTextStream(stdout) << QStringLiteral(
                               "%1x%2 JPEG of %3 MB into a %4x%5 box, median of %6 rounds: "
                               "preview %7 ms, djpeg -scale 1/8 %8 ms, ratio %9 (target at "
                               "most 1.3)\n")
                               .arg(NoisyPhotoWidth)
                               .arg(NoisyPhotoHeight)
                               .arg(QFileInfo(photo).size() / 1e6, 0, 'f', 1)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(Rounds)
                               .arg(preview, 0, 'f', 1)
                               .arg(djpeg, 0, 'f', 1)
                               .arg(preview / djpeg, 0, 'f', 2);
    return 0;
}
