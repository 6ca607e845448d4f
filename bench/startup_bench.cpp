// Times the program's start to its first screen painted against a minimal Qt
// Widgets window, on the offscreen platform: a plugin notes the moment each
// process has painted its first window, so the end of the process does not
// count. Both run on one and the same core (taskset, where it exists), taking
// turns; the target is at most 1.3 times the minimal window. The processor
// time each used until then is shown too: it varies less on a busy machine.

#include "median.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sched.h>
#include <time.h>

namespace {

constexpr int Runs = 31;

qint64 MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The last core this benchmark may run on, for both programs.
int OneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    for (int core = CPU_SETSIZE - 1; core >= 0; --core) {
        if (CPU_ISSET(core, &allowed))
            return core;
    }
    return -1;
}

struct Launch {
    QString program;
    QStringList arguments;
};

Launch OnOneCore(const QString& program) {
    const QString taskset = QStandardPaths::findExecutable(QStringLiteral("taskset"));
    const int core = OneCore();
    if (taskset.isEmpty() || core < 0)
        return {program, {}};
    return {taskset, {QStringLiteral("-c"), QString::number(core), program}};
}

struct FirstFrame {
    double milliseconds; // from the start of the process
    double processorMilliseconds;
};

FirstFrame TimeFirstFrame(const QString& program, const QString& folder) {
    const QString note = folder + QStringLiteral("/first-frame");
    QFile::remove(note);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                       QStringLiteral("kadrixexposeprobe"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KADRIX_BENCH_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    environment.insert(QStringLiteral("KADRIX_FIRST_FRAME_FILE"), note);
    const Launch launch = OnOneCore(program);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const qint64 started = MonotonicNanoseconds();
    process.start(launch.program, launch.arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s did not end by itself after its first window", qPrintable(program));
    QFile painted(note);
    if (!painted.open(QIODevice::ReadOnly))
        qFatal("%s noted no first frame", qPrintable(program));
    const QList<QByteArray> times = painted.readAll().split(' ');
    if (times.size() != 2)
        qFatal("%s noted no first frame", qPrintable(program));
    return {(times[0].toLongLong() - started) / 1e6, times[1].toLongLong() / 1e6};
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
    TimeFirstFrame(program, start.path());
    TimeFirstFrame(reference, start.path());
    QList<double> programs;
    QList<double> references;
    QList<double> programsProcessor;
    QList<double> referencesProcessor;
    for (int run = 0; run < Runs; ++run) {
        const FirstFrame started = TimeFirstFrame(program, start.path());
        const FirstFrame minimal = TimeFirstFrame(reference, start.path());
        programs.append(started.milliseconds);
        references.append(minimal.milliseconds);
        programsProcessor.append(started.processorMilliseconds);
        referencesProcessor.append(minimal.processorMilliseconds);
    }
    const bool pinned = OnOneCore(program).program != program;
    QTextStream out(stdout);
    out << QStringLiteral("start to the first frame painted, %1 runs each%2: program %3; "
                          "minimal Qt Widgets window %4\n")
               .arg(Runs)
               .arg(pinned ? QStringLiteral(" on one core") : QString())
               .arg(Spread(programs), Spread(references));
    out << QStringLiteral("processor time until then: program %1; minimal window %2; ratio %3\n")
               .arg(Spread(programsProcessor), Spread(referencesProcessor))
               .arg(Median(programsProcessor) / Median(referencesProcessor), 0, 'f', 2);
    out << QStringLiteral("ratio %1 of the medians (target at most 1.3)\n")
               .arg(Median(programs) / Median(references), 0, 'f', 2);
    return 0;
}
