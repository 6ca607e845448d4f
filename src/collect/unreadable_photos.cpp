#include "collect/unreadable_photos.h"

#include "collect/source_folder.h"
#include "platform/desktop/messages.h"
#include "platform/disk/read_file.h"

#include <QImageReader>

namespace {

const QString NotJpegQuestion =
    QStringLiteral("Эти файлы не читаются как фотографии JPEG:\n%1\n\nПродолжить без них?");
// The question stays on the screen with a folder full of such files.
constexpr int NamesListed = 10;

QString ListedNames(const QStringList& names) {
    QStringList listed = names.first(qMin<qsizetype>(names.size(), NamesListed));
    if (names.size() > NamesListed)
        listed << QStringLiteral("и ещё %1").arg(names.size() - NamesListed);
    return listed.join(u'\n');
}

} // namespace

QStringList NamesNotReadAsJpeg(const AlbumState& album) {
    QStringList names;
    for (const QString& name : album.FolderPhotoNames) {
        // The header decides; nothing is decoded. The file is opened by the
        // name's own bytes, which the toolkit's own open would not reach for
        // every name.
        QFile file;
        if (!OpenForReading(album.SourceFolder + name, file) ||
            QImageReader::imageFormat(&file) != "jpeg")
            names.append(name);
    }
    return names;
}

bool LeaveOutUnreadablePhotos(AlbumState& album) {
    const QStringList unreadable = NamesNotReadAsJpeg(album);
    if (unreadable.isEmpty())
        return true;
    if (!AskYesNo(NotJpegQuestion.arg(ListedNames(unreadable)), ProgramTitle, EscapeGives::No))
        return false;
    for (const QString& name : unreadable)
        album.FolderPhotoNames.removeAll(name);
    qint16 kept = 0;
    for (int k = 1; k <= album.PhotoCount; ++k) {
        const QString& path = album.ImagePaths[k];
        if (!unreadable.contains(path.mid(album.SourceFolder.size())))
            album.ImagePaths[++kept] = path;
    }
    album.PhotoCount = kept;
    if (kept == 0) {
        ShowMessage(NoImagesMessage);
        return false;
    }
    return true;
}
