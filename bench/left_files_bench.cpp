// Removing what stopped builds left in a folder that holds thousands of their
// records, each beside a file of the user's, against listing the same folder:
// at 1 000 and 4 000 records. The removal looks at every name once, so it
// should cost a few listings at either size, not more as the folder grows.

#include "generate/album_layout.h"
#include "median.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/fresh_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Rounds = 5;

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool MakeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// A folder of `count` records, each with a file of its run and a photo of the user's.
bool FillFolder(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const QString mark = QStringLiteral("%1").arg(i, 16, 16, QChar(u'0'));
        if (!MakeFile(folder + QStringLiteral(".kadrix-writing-") + mark) ||
            !MakeFile(folder + QStringLiteral("start.htm.kadrix-") + mark) ||
            !MakeFile(folder + QStringLiteral("photo%1.jpg").arg(i)))
            return false;
    }
    return true;
}

double Elapsed(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// Median of the removal over the median of the listing, at `count` records.
std::optional<double> Ratio(int count) {
    QList<double> removals;
    QList<double> listings;
    for (int round = 0; round < Rounds; ++round) {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        if (!FillFolder(folder, count))
            return std::nullopt;
        QElapsedTimer timer;
        timer.start();
        const QStringList names = EntryNames(folder);
        listings.append(Elapsed(timer));
        timer.restart();
        RemoveLeftFreshFiles(folder, IsAlbumFileName);
        removals.append(Elapsed(timer));
        if (EntryNames(folder).size() != count || names.size() != 3 * count)
            return std::nullopt;
    }
    Print(QStringLiteral("%1 records, listing: %2").arg(count).arg(Spread(listings)));
    Print(QStringLiteral("%1 records, removal: %2").arg(count).arg(Spread(removals)));
    return Median(removals) / Median(listings);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<double> small = Ratio(1000);
    const std::optional<double> large = Ratio(4000);
    if (!small || !large)
        return 1;
    Print(QStringLiteral("removal / listing, medians: %1 at 1 000 records, %2 at 4 000 (about "
                         "equal when linear)")
              .arg(*small, 0, 'f', 2)
              .arg(*large, 0, 'f', 2));
    return 0;
}
