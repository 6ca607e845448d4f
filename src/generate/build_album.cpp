#include "generate/build_album.h"

#include "generate/album_layout.h"
#include "generate/build_checks.h"
#include "generate/page_writer.h"
#include "generate/photo_page.h"
#include "generate/photo_renames.h"
#include "generate/start_page.h"
#include "platform/file_ops.h"
#include "platform/pause.h"
#include "platform/progress.h"
#include "state/album_state.h"

#include <QDir>

namespace {

FileResult CopyPhotos(const QString& albumFolder) {
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        if (FileResult failure = CopyPlainFile(Album.ImagePaths[k], albumFolder + PhotoFileName(k)))
            return failure;
        if (!Album.NoThumbnails) {
            if (FileResult failure =
                    CopyPlainFile(Album.ThumbPaths[k], albumFolder + ThumbFileName(k)))
                return failure;
        }
        ShowProgress(QStringLiteral("Копируется файл изображения:\r\n") +
                     QDir::toNativeSeparators(Album.ImagePaths[k]));
        Pause(300);
    }
    return std::nullopt;
}

FileResult CopyButtonPictures(const QString& albumFolder) {
    for (const QString& name : ButtonPictureNames) {
        if (FileResult failure = CopyPlainFile(ButtonPictureSource(name), albumFolder + name))
            return failure;
    }
    return std::nullopt;
}

FileResult WriteStartPage(const QString& albumFolder) {
    if (FileResult failure = OpenPageFile(albumFolder + StartPageName))
        return failure;
    WriteStartPageHeader();
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        WriteStartPageEntry(k);
        ShowProgress(QStringLiteral("Добавка указателя на изображение: ") + u' ' + NumberText(k));
        Pause(200);
    }
    WriteStartPageClosing();
    return ClosePageFile();
}

FileResult WritePhotoPages(const QString& albumFolder) {
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        if (FileResult failure = OpenPageFile(albumFolder + PhotoPageName(k)))
            return failure;
        WritePhotoPage(k);
        ShowProgress(QStringLiteral("Страница для изображения: ") + u' ' + NumberText(k));
        Pause(300);
        if (FileResult failure = ClosePageFile())
            return failure;
    }
    return std::nullopt;
}

const QString NotBuilt = QStringLiteral("Альбом не создан: ");

FileResult Refused(const std::optional<Refusal>& refusal) {
    if (!refusal)
        return std::nullopt;
    return FileFailure{NotBuilt + refusal->problem, refusal->item, refusal->advice};
}

// The album is a new subfolder of the source folder, which stays untouched.
FileResult BuildInNewFolder() {
    Album.AlbumFolder = KeepModeAlbumFolder(Album) + u'/';
    const QString& folder = Album.AlbumFolder;
    if (FileResult failure = Refused(CheckKeepModeBuild()))
        return failure;
    if (FileResult failure = CopyPhotos(folder))
        return failure;
    if (FileResult failure = CopyButtonPictures(folder))
        return failure;
    if (FileResult failure = WriteStartPage(folder))
        return failure;
    return WritePhotoPages(folder);
}

// The source folder becomes the album and finally takes the album title as its name.
FileResult BuildInPlace() {
    const QString& folder = Album.SourceFolder;
    if (FileResult failure = Refused(CheckInPlaceBuild()))
        return failure;
    if (FileResult failure = WriteStartPage(folder))
        return failure;
    if (FileResult failure = WritePhotoPages(folder))
        return failure;
    if (FileResult failure = Refused(CheckNewPhotoNames()))
        return failure;
    if (FileResult failure = RenameAlbumFiles())
        return failure;
    if (FileResult failure = CopyButtonPictures(folder))
        return failure;
    Album.AlbumFolder = *ParentFolderOf(folder) + Album.AlbumTitle + u'/';
    if (Album.AlbumFolder == folder)
        return std::nullopt;
    return RenameItem(folder, Album.AlbumFolder);
}

} // namespace

FileResult BuildAlbum() {
    return Album.KeepSourceFolder ? BuildInNewFolder() : BuildInPlace();
}
