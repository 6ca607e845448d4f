// Opening an album whose start page was crafted to make its reading long
// (one entry repeated before the album's own) against opening an album of the
// format whose start page is as large (a long description): both at about
// 300 and 900 KB, under the size beyond which a page is refused unread, and
// the crafted page at 1.5 MB, which is refused so. Reading is in proportion
// to the page: the crafted page should cost about what the real one does,
// and three times its size about three times its time.

#include "collect/opened_album.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "median.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Rounds = 11;

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// An album of one photo built in place in `folder`, with this description.
bool MakeAlbum(const QString& folder, const QString& description) {
    QDir().mkpath(folder);
    ResetToFreshStart(folder);
    Album.SourceFolder = folder;
    Album.AlbumTitle = QDir(folder).dirName();
    Album.KeepSourceFolder = false;
    Album.NoThumbnails = true;
    Album.PhotoCount = 1;
    Album.ImagePaths[1] = folder + QStringLiteral("p.jpg");
    WriteJpeg(Album.ImagePaths[1], 1, 600, 450);
    Album.PhotoTitles[1] = QStringLiteral("Photo");
    Album.AlbumDescription = description;
    return !BuildAlbum(Album);
}

// The album's start page with its first entry repeated until the page holds
// about `bytes`.
void CraftStartPage(const QString& album, qint64 bytes) {
    const QString path = album + QStringLiteral("start.htm");
    QByteArray page = ReadBytes(path);
    const QByteArray line = R"(<tr><td width="167" height="90">)";
    const qsizetype begin = page.indexOf(line);
    const qsizetype end = page.indexOf("</table></body></html>");
    const QByteArray entry = page.mid(begin, end - begin);
    const qsizetype times = qMax<qsizetype>(1, (bytes - page.size()) / entry.size());
    page.replace(begin, entry.size(), entry.repeated(times + 1));
    WriteBytes(path, page);
}

// The times of FindAlbum on the folder, and what it found.
QList<double> OpeningTimes(const QString& album, QString& outcome) {
    QList<double> times;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<FoundAlbum> found = FindAlbum(album);
        times.append(timer.nsecsElapsed() / 1e6);
        outcome = !found                        ? QStringLiteral("no album")
                  : found->unreadable.isEmpty() ? QStringLiteral("read")
                                                : QStringLiteral("refused");
    }
    return times;
}

// Opens the album `rounds` times and prints what it took; the median.
double Report(const QString& what, const QString& album) {
    QString outcome;
    const QList<double> times = OpeningTimes(album, outcome);
    Print(QStringLiteral("%1 (%2): %3").arg(what, outcome, Spread(times)));
    return Median(times);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetPauseFunction([](int) {});
    SetProgressFunction([](const QString&) {});
    QTemporaryDir root;
    const QString real = QStringLiteral("Море. Лодки у берега.\r\n");
    QList<double> crafted;
    QList<double> ratios;
    for (const qint64 size : {300'000, 900'000}) {
        const QString tag = QString::number(size / 1000);
        const QString plain = root.filePath(QStringLiteral("real") + tag) + u'/';
        const QString hostile = root.filePath(QStringLiteral("crafted") + tag) + u'/';
        if (!MakeAlbum(plain, real.repeated(size / real.size())) ||
            !MakeAlbum(hostile, QStringLiteral("Море.")))
            return 1;
        CraftStartPage(hostile, size);
        const double plainTime = Report(QStringLiteral("real start page of %1 KB").arg(tag), plain);
        crafted.append(Report(QStringLiteral("crafted start page of %1 KB").arg(tag), hostile));
        ratios.append(crafted.last() / plainTime);
    }
    const QString large = root.filePath(QStringLiteral("crafted1500")) + u'/';
    if (!MakeAlbum(large, QStringLiteral("Море.")))
        return 1;
    CraftStartPage(large, 1'500'000);
    Report(QStringLiteral("crafted start page of 1500 KB"), large);
    Print(QStringLiteral("crafted 900 KB / crafted 300 KB, medians: %1 (3 when linear)")
              .arg(crafted[1] / crafted[0], 0, 'f', 2));
    Print(QStringLiteral("crafted / real page of the same size, medians: %1 at 300 KB, %2 at "
                         "900 KB (at most 4)")
              .arg(ratios[0], 0, 'f', 2)
              .arg(ratios[1], 0, 'f', 2));
    return 0;
}
