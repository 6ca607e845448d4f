// Steps through 40 photos of 24 megapixels on the preparation screen, every
// fourth one progressive, as a user does: a pause of 150 ms on each photo,
// then the next; then back up the list without pausing. Times each step from
// the selection to the picture painted in its box, and in the same run the
// decode of one picture for that box. A step should take at most one frame
// (16 ms), a small part of a decode.

#include "camera_album.h"
#include "median.h"
#include "preview/preview_decode.h"
#include "state/album_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int PauseMilliseconds = 150;
constexpr int DecodeRounds = 9;

double StepMilliseconds(QListWidget* list, QLabel* box, int row) {
    QElapsedTimer timer;
    timer.start();
    list->setCurrentRow(row);
    box->repaint();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (box->pixmap().isNull())
        qFatal("place %d shows no picture", row + 1);
    return elapsed;
}

QList<double> DecodeMilliseconds(const QString& path, QSize box) {
    QList<double> times;
    for (int round = 0; round < DecodeRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (DecodePreview(path, box).isNull())
            qFatal("%s does not decode", qPrintable(path));
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

QString Line(const QString& what, const QList<double>& times) {
    return QStringLiteral("%1: %2 (%3 values)\n").arg(what, Spread(times)).arg(times.size());
}

} // namespace

int main(int argc, char** argv) {
    if (WriteCameraPhotoIfAsked(argc, argv))
        return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString folder = root.path() + QLatin1Char('/');
    QListWidget* list = OpenCameraAlbum(folder);
    QWidget* screen = list->window();
    auto* box = screen->findChild<QLabel*>(QStringLiteral("Image1"));
    if (!box)
        qFatal("the preparation screen has no Image1");
    screen->show();
    QList<double> afterPause;
    QList<double> back;
    for (int row = 1; row < MaxPhotos; ++row) {
        Linger(PauseMilliseconds);
        afterPause.append(StepMilliseconds(list, box, row));
    }
    for (int row = MaxPhotos - 2; row >= 0; --row)
        back.append(StepMilliseconds(list, box, row));

    // The decode alone, of files the steps never showed, so nothing is kept.
    const QSize size = box->contentsRect().size();
    const QList<double> baseline =
        DecodeMilliseconds(folder + QStringLiteral("baseline.jpg"), size);
    const QList<double> progressive =
        DecodeMilliseconds(folder + QStringLiteral("progressive.jpg"), size);
    // Weighed as the album holds them: three baseline photos to one progressive.
    const QList<double> decodes = baseline + baseline + baseline + progressive;
    const double step = Median(afterPause);
    const double decode = Median(decodes);
    QTextStream out(stdout);
    out << Line(QStringLiteral("step after a %1 ms pause").arg(PauseMilliseconds), afterPause);
    out << Line(QStringLiteral("step back to a photo seen"), back);
    out << Line(QStringLiteral("decode of a baseline photo"), baseline);
    out << Line(QStringLiteral("decode of a progressive photo"), progressive);
    out << QStringLiteral("selection to picture shown %1 ms against a decode of %2 ms (medians), "
                          "ratio %3 (target: a step within one frame, 16 ms)\n")
               .arg(step, 0, 'f', 2)
               .arg(decode, 0, 'f', 2)
               .arg(step / decode, 0, 'f', 3);
    return 0;
}
