// An album of 40 photos with thumbnails, made in place, opened again for
// editing and written again:
// - opening it (its 41 pages read, the record filled and the settings screen
//   shown) against the selection screen's folder change into the same folder;
// - a rebuild after one photo title is edited (the start page and one photo
//   page change) against a rebuild that must write every page (the colour
//   changed): files written and time, pauses left out.
// Opening should stay within one frame (16 ms), however many folder changes
// that is; the edited rebuild should cost a small part of the full one.

#include "collect/opened_album.h"
#include "collect/source_folder.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "median.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "screens/form_n.h"
#include "state/album_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int Rounds = 21;
const QDateTime Long = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The album, built in place in `folder` (named after its title).
bool MakeAlbum(const QString& folder) {
    QDir().mkpath(folder);
    ResetToFreshStart(folder);
    Album.SourceFolder = folder;
    Album.AlbumTitle = QDir(folder).dirName();
    Album.KeepSourceFolder = false;
    Album.NoThumbnails = false;
    Album.PhotoCount = MaxPhotos;
    for (qint16 k = 1; k <= MaxPhotos; ++k) {
        const QString name = QStringLiteral("p%1").arg(k, 2, 10, QLatin1Char('0'));
        Album.ImagePaths[k] = folder + name + QStringLiteral(".jpg");
        Album.ThumbPaths[k] = folder + name + QStringLiteral("-m.jpg");
        WriteJpeg(Album.ImagePaths[k], k, 600, 450);
        WriteJpeg(Album.ThumbPaths[k], k, 150, 110);
        Album.PhotoTitles[k] = QStringLiteral("Фото \"%1\"").arg(k);
        Album.PhotoComments[k] = QStringLiteral("Комментарий к фото %1,\r\nвторая строка").arg(k);
    }
    Album.AlbumDescription = QStringLiteral("Сорок фото.\r\nЛето у моря.");
    return !BuildAlbum(Album);
}

void AgeFiles(const QString& folder) {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly))
            file.setFileTime(Long, QFileDevice::FileModificationTime);
    }
}

int NewerFiles(const QString& folder) {
    int count = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        count += file.lastModified().toUTC() != Long;
    return count;
}

double Milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetPauseFunction([](int) {});
    SetProgressFunction([](const QString&) {});
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/Лето/");
    if (!MakeAlbum(folder)) {
        Print(QStringLiteral("the album could not be made"));
        return 1;
    }

    QList<double> opening, change, reading;
    for (int round = 0; round < Rounds; ++round) {
        AlbumState album;
        ApplySelectionDefaults(album, folder);
        QElapsedTimer timer;
        timer.start();
        FolderChange(album, folder);
        change << Milliseconds(timer);

        timer.restart();
        const std::optional<FoundAlbum> found = FindAlbum(album.SourceFolder);
        if (!found || !found->unreadable.isEmpty()) {
            Print(QStringLiteral("the album does not read"));
            return 1;
        }
        OpenFoundAlbum(album, found->pages);
        reading << Milliseconds(timer);
        FormN settings(album);
        settings.show();
        QApplication::processEvents();
        opening << Milliseconds(timer);
    }
    Print(QStringLiteral("opening (41 pages read, settings screen shown): ") + Spread(opening));
    Print(QStringLiteral("of which the pages read:                      ") + Spread(reading));
    Print(QStringLiteral("folder change of the same folder:             ") + Spread(change));

    const std::optional<FoundAlbum> found = FindAlbum(folder);
    AlbumState album;
    ApplySelectionDefaults(album, folder);
    OpenFoundAlbum(album, found->pages);
    QList<double> edited, full;
    int editedFiles = 0, fullFiles = 0;
    for (int round = 0; round < Rounds; ++round) {
        AgeFiles(folder);
        album.PhotoTitles[23] = round % 2 ? QStringLiteral("Маяк") : QStringLiteral("Закат");
        QElapsedTimer timer;
        timer.start();
        if (BuildAlbum(album))
            return 1;
        edited << Milliseconds(timer);
        editedFiles = NewerFiles(folder);

        AgeFiles(folder);
        album.BackRed = round % 2 ? 200 : 210;
        timer.restart();
        if (BuildAlbum(album))
            return 1;
        full << Milliseconds(timer);
        fullFiles = NewerFiles(folder);
    }
    Print(QStringLiteral("rebuild after one title edited: %1 files written, ").arg(editedFiles) +
          Spread(edited));
    Print(QStringLiteral("rebuild of every page (colour): %1 files written, ").arg(fullFiles) +
          Spread(full));
    Print(QStringLiteral("ratio opening / folder change %1; edited / full rebuild %2")
              .arg(Median(opening) / Median(change), 0, 'f', 2)
              .arg(Median(edited) / Median(full), 0, 'f', 2));
    return 0;
}
