// Times the program's start to its first screen shown against a minimal Qt
// Widgets window, as whole processes on the offscreen platform: a plugin ends
// each one once its first window is exposed. Median of several runs of each;
// the target is at most 1.5 times the minimal window.

#include "median.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Runs = 31;

double RunMilliseconds(const QString& program, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                       QStringLiteral("kadrixexposeprobe"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KADRIX_BENCH_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s did not end by itself after its first window", qPrintable(program));
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/kadrix");
    const QString reference = folder + QStringLiteral("/startup_reference");
    // The selection screen lists the folder it starts in: an empty one.
    QTemporaryDir start;

    // One untimed run of each loads the libraries into the disk cache.
    RunMilliseconds(program, start.path());
    RunMilliseconds(reference, start.path());
    QList<double> programs;
    QList<double> references;
    for (int run = 0; run < Runs; ++run) {
        programs.append(RunMilliseconds(program, start.path()));
        references.append(RunMilliseconds(reference, start.path()));
    }
    const double started = Median(programs);
    const double minimal = Median(references);
    QTextStream(stdout) << QStringLiteral(
                               "start to the first window shown, median of %1 runs: program "
                               "%2 ms, minimal Qt Widgets window %3 ms, ratio %4 (target at "
                               "most 1.5)\n")
                               .arg(Runs)
                               .arg(started, 0, 'f', 1)
                               .arg(minimal, 0, 'f', 1)
                               .arg(started / minimal, 0, 'f', 2);
    return 0;
}
