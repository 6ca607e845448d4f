// Times a change of the selection screen's folder list into a folder of
// 10 000 and of 40 000 entries (the folder tree, the file list and the photo
// count follow, until the screen has painted them), against
// `find DIR -maxdepth 1 \( -iname '*.jpg' -o -iname '*.jpeg' \) | wc -l` in the same run. Each
// round starts the program's screen in a child process of its own, so the first change after start
// is timed as a user meets it; the child then times a later change into the same folder. Target: at
// most 1.5 times find.

#include "median.h"
#include "screens/folder_list.h"
#include "screens/form_v.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Rounds = 11;
constexpr int Sizes[] = {10000, 40000};
const QString ChildSwitch = QStringLiteral("--time-changes");

// Mostly camera photos in both letter cases, some other files and a few
// subfolders, as a folder that a camera card was emptied into.
void MakeFolder(const QString& folder, int entries) {
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    for (int i = 0; i < entries; ++i) {
        QString name;
        if (i % 100 == 0) {
            if (!QDir(folder).mkdir(QStringLiteral("Папка %1").arg(i)))
                qFatal("cannot make a subfolder");
            continue;
        }
        if (i % 25 == 1)
            name = QStringLiteral("MVI_%1.MOV").arg(i, 5, 10, QLatin1Char('0'));
        else if (i % 2 == 0)
            name = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        else
            name = QStringLiteral("Снимок %1.jpg").arg(i);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

double FindMilliseconds(const QString& folder) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                         QStringLiteral("find \"$0\" -maxdepth 1 \\( -iname "
                                                        "'*.jpg' -o -iname '*.jpeg' \\) | wc -l"),
                                         folder});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("find failed");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (process.readAllStandardOutput().trimmed().isEmpty())
        qFatal("find printed nothing");
    return elapsed;
}

// One change of the folder list, until the screen has painted what follows.
double ChangeMilliseconds(FolderList* folders, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    folders->setPath(target);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The child: a fresh screen started in `start`, a first change into `target`,
// back, and a later change into `target`; prints both times.
int TimeChanges(const QString& start, const QString& target) {
    QDir::setCurrent(start);
    FormV screen(Album);
    screen.show();
    QCoreApplication::processEvents();
    auto* folders = screen.findChild<FolderList*>(QStringLiteral("Dir1"));
    if (!folders)
        qFatal("the selection screen has no Dir1");
    const double first = ChangeMilliseconds(folders, target);
    ChangeMilliseconds(folders, start);
    const double later = ChangeMilliseconds(folders, target);
    QTextStream(stdout) << first << ' ' << later << '\n';
    return 0;
}

struct ChildTimes {
    double first;
    double later;
};

ChildTimes RunChild(const QString& start, const QString& target) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {ChildSwitch, start, target});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("the timing child failed");
    const QList<QByteArray> times = process.readAllStandardOutput().trimmed().split(' ');
    if (times.size() != 2)
        qFatal("the timing child printed no times");
    return {times[0].toDouble(), times[1].toDouble()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == ChildSwitch) {
        QApplication app(argc, argv);
        return TimeChanges(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QString start = root.filePath(QStringLiteral("start"));
    QDir().mkpath(start);
    QTextStream out(stdout);
    double worst = 0;
    for (const int size : Sizes) {
        const QString folder = root.filePath(QString::number(size));
        MakeFolder(folder, size);
        // One untimed round of each fills the caches for both.
        RunChild(start, folder);
        FindMilliseconds(folder);
        QList<double> firsts;
        QList<double> laters;
        QList<double> finds;
        for (int round = 0; round < Rounds; ++round) {
            const ChildTimes times = RunChild(start, folder);
            firsts.append(times.first);
            laters.append(times.later);
            finds.append(FindMilliseconds(folder));
        }
        const double find = Median(finds);
        const double firstRatio = Median(firsts) / find;
        const double laterRatio = Median(laters) / find;
        out << QStringLiteral("%1 entries, %2 rounds:\n").arg(size).arg(Rounds)
            << QStringLiteral("  first change after start  %1, ratio %2\n")
                   .arg(Spread(firsts))
                   .arg(firstRatio, 0, 'f', 2)
            << QStringLiteral("  later change              %1, ratio %2\n")
                   .arg(Spread(laters))
                   .arg(laterRatio, 0, 'f', 2)
            << QStringLiteral("  find | wc -l              %1\n").arg(Spread(finds));
        out.flush();
        worst = std::max({worst, firstRatio, laterRatio});
    }
    out << QStringLiteral("folder change against find, the worst of the median ratios: %1 "
                          "(target at most 1.5)\n")
               .arg(worst, 0, 'f', 2);
    return 0;
}
