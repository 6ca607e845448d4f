// Converts a folder of 40 camera photos with their thumbnails in place, with
// the pauses left out, and in the same run moves the same files with one mv
// and writes the same pages' bytes, followed by a sync of the pages and their
// folder (the conversion puts its files on the disk before the renames and
// before it reports the album done): the floor of what the conversion must do.
// Each round starts from a fresh folder whose files are hard links to one
// pool, in a folder of its own: outputs stay until the end, since removing
// thousands of files just before a round would make the file system's new
// files slow for both sides. Everything is written back to disk before each
// timed run.
// The conversion should cost at most 1.5 times the floor.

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
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

namespace {

constexpr int Rounds = 15;
const QString Title = QStringLiteral("Лето");

QString PhotoName(int k) {
    return QStringLiteral("IMG_%1.JPG").arg(k, 4, 10, QLatin1Char('0'));
}
QString ThumbName(int k) {
    return QStringLiteral("img_%1-m.jpg").arg(k, 4, 10, QLatin1Char('0'));
}

void MakePool(const QString& pool) {
    QDir().mkpath(pool);
    QRandomGenerator random(1251);
    for (int k = 1; k <= MaxPhotos; ++k) {
        for (const auto& [name, size] :
             {std::pair{PhotoName(k), 256 * 1024}, {ThumbName(k), 8 * 1024}}) {
            QByteArray bytes(size, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            WriteBytes(pool + name, bytes);
        }
    }
}

// A fresh source folder of hard links to the pool, and the album state of it.
QString FreshSource(const QString& pool, const QString& round) {
    const QString source = round + QStringLiteral("Поездка/");
    QDir().mkpath(source);
    for (const QString& name : QDir(pool).entryList(QDir::Files)) {
        if (::link(QFile::encodeName(pool + name).constData(),
                   QFile::encodeName(source + name).constData()) != 0)
            qFatal("cannot link %s", qPrintable(name));
    }
    ResetToFreshStart();
    Album.SourceFolder = source;
    Album.AlbumTitle = Title;
    Album.KeepSourceFolder = false;
    Album.NoThumbnails = false;
    Album.PhotoCount = MaxPhotos;
    for (int k = 1; k <= MaxPhotos; ++k) {
        Album.ImagePaths[k] = source + PhotoName(k);
        Album.ThumbPaths[k] = source + ThumbName(k);
        Album.PhotoTitles[k] = QStringLiteral("Фото %1").arg(k);
        Album.PhotoComments[k] = QStringLiteral("Комментарий к фото %1").arg(k);
    }
    return source;
}

// The pages of a finished album, by name.
QMap<QString, QByteArray> Pages(const QString& album) {
    QMap<QString, QByteArray> pages;
    for (const QString& name : QDir(album).entryList({QStringLiteral("*.htm")}, QDir::Files))
        pages.insert(name, ReadBytes(album + name));
    return pages;
}

double TimeConversion(const QString& pool, const QString& round) {
    FreshSource(pool, round);
    sync();
    QElapsedTimer timer;
    timer.start();
    if (const std::optional<BuildProblem> problem = BuildAlbum(Album))
        qFatal("%s", qPrintable(BuildProblemText(*problem)));
    return timer.nsecsElapsed() / 1e6;
}

// One mv of the photos and thumbnails into the album's folder, and the pages
// written as plain files beside them.
double TimeFloor(const QString& pool, const QString& round,
                 const QMap<QString, QByteArray>& pages) {
    const QString source = FreshSource(pool, round);
    const QString album = round + Title + u'/';
    QDir().mkpath(album);
    QStringList arguments = {QStringLiteral("-t"), album};
    for (const QString& name : QDir(source).entryList(QDir::Files))
        arguments.append(source + name);
    sync();
    QElapsedTimer timer;
    timer.start();
    QProcess mv;
    mv.start(QStringLiteral("mv"), arguments);
    if (!mv.waitForFinished() || mv.exitCode() != 0)
        qFatal("mv failed");
    QStringList written;
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        QFile file(album + page.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(page.value()) != page.value().size())
            qFatal("cannot write %s", qPrintable(page.key()));
        written.append(file.fileName());
    }
    // As durable as the conversion leaves them: the pages and the folder on the disk.
    if (QProcess::execute(QStringLiteral("sync"), written << album) != 0)
        qFatal("sync failed");
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetPauseFunction([](int) {});
    SetProgressFunction([](const QString&) {});
    QTemporaryDir root;
    const QString pool = root.path() + QStringLiteral("/pool/");
    const auto round = [&](const QString& name) { return root.path() + u'/' + name + u'/'; };
    MakePool(pool);

    TimeConversion(pool, round(QStringLiteral("warm")));
    const QMap<QString, QByteArray> pages = Pages(round(QStringLiteral("warm")) + Title + u'/');

    QList<double> conversion;
    QList<double> floor;
    for (int i = 0; i < Rounds; ++i) {
        conversion.append(TimeConversion(pool, round(QStringLiteral("conversion%1").arg(i))));
        floor.append(TimeFloor(pool, round(QStringLiteral("floor%1").arg(i)), pages));
    }
    QTextStream out(stdout);
    out << "in-place conversion of 40 photos and thumbnails: " << Spread(conversion) << '\n'
        << "mv of the same files, writing the same pages and syncing them: " << Spread(floor)
        << '\n'
        << "ratio (medians, goal at most 1.5): "
        << QString::number(Median(conversion) / Median(floor), 'f', 2) << '\n';
    return 0;
}
