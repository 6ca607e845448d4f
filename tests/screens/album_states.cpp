/*
 * Fills the global Album and writes the matching JPEG files, so a later screen can be opened
 * without going through the earlier ones. Fields not set here keep their values, so the state must
 * be reset beforehand.
 */
#include "album_states.h"

#include "collect/photo_names.h"
#include "fixtures.h"
#include "platform/disk/folder_listing.h"
#include "state/album_state.h"

#include <QDir>
#include <QTest>

void CollectedAlbum(const QString& folder, const QStringList& photos) {
    Album.SourceFolder = folder;
    Album.AlbumTitle = QStringLiteral("Лето");
    Album.PhotoCount = 0;
    for (const QString& name : photos) {
        WriteJpeg(folder + name);
        // Entries count from 1: the first name goes to ImagePaths[1], and PhotoCount ends as the
        // number of names.
        Album.ImagePaths[++Album.PhotoCount] = folder + name;
    }
    // Listed only after the loop, when the files exist.
    Album.FolderPhotoNames = ListFiles(folder, PhotoPatterns);
}

void PreparedAlbum(const QString& folder, int count, bool thumbnails, bool keep) {
    Album.SourceFolder = folder;
    Album.AlbumTitle = QStringLiteral("Лето");
    Album.KeepSourceFolder = keep;
    Album.UseFileNames = false;
    Album.NoThumbnails = !thumbnails;
    Album.PhotoCount = static_cast<qint16>(count);
    for (int k = 1; k <= count; ++k) {
        Album.ImagePaths[k] = folder + QStringLiteral("p%1.jpg").arg(k);
        WriteJpeg(Album.ImagePaths[k], k, 300, 200);
        if (thumbnails) {
            Album.ThumbPaths[k] = folder + QStringLiteral("p%1-m.jpg").arg(k);
            // The second argument differs from the photo's own: 11 for p1-m.jpg, 1 for p1.jpg.
            WriteJpeg(Album.ThumbPaths[k], k + 10);
        }
        Album.PhotoTitles[k] = QStringLiteral("Название %1").arg(k);
        Album.PhotoComments[k] = QStringLiteral("Строка %1\r\nещё строка").arg(k);
    }
    if (keep)
        QVERIFY(QDir().mkpath(folder + Album.AlbumTitle));
}
