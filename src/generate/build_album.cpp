#include "generate/build_album.h"

#include "format/album_pages.h"
#include "generate/album_layout.h"
#include "generate/build_checks.h"
#include "generate/page_writer.h"
#include "generate/photo_renames.h"
#include "generate/web_copy_border.h"
#include "generate/web_photos.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/file_reading.h"
#include "platform/disk/files_as_read.h"
#include "platform/disk/folder_lock.h"
#include "platform/disk/folder_sync.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/written_files.h"
#include "state/album_state.h"

#include <QDir>

namespace {

// The page's lines as the album format gives them, one WriteLine each.
void WritePageLines(const PageModel& lines, const AlbumState& album) {
    for (const QString& line : LinesOf(lines, album))
        WriteLine(line);
}

// A file that already holds the very bytes it would get (an album written
// again in its place) is left as it is: only what changed is written.
bool HoldsAlready(const QString& path, const std::optional<QByteArray>& bytes) {
    return bytes && ReadSmallFile(path, bytes->size()) == bytes;
}

bool HoldsPageAlready(const QString& path, const PageModel& page, const AlbumState& album) {
    return HoldsAlready(path, PageBytes(LinesOf(page, album)));
}

// No button picture comes near this size.
constexpr qint64 PictureSizeLimit = 1024 * 1024;

[[nodiscard]] FileResult CopyPhotos(const AlbumState& album, const QString& albumFolder,
                                    PendingFiles& pending) {
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        if (FileResult failure =
                CopyPlainFile(album.ImagePaths[k], albumFolder + PhotoFileName(k), pending))
            return failure;
        if (!album.NoThumbnails) {
            if (FileResult failure =
                    CopyPlainFile(album.ThumbPaths[k], albumFolder + ThumbFileName(k), pending))
                return failure;
        }
        ShowProgress(QStringLiteral("Копируется файл изображения:\r\n") +
                         QDir::toNativeSeparators(album.ImagePaths[k]),
                     k);
        Pause(300);
    }
    return std::nullopt;
}

[[nodiscard]] FileResult CopyButtonPictures(const QString& albumFolder, PendingFiles& pending) {
    for (const QString& name : ButtonPictureNames) {
        const QString source = ButtonPictureSource(name);
        if (HoldsAlready(albumFolder + name, ReadSmallFile(source, PictureSizeLimit)))
            continue;
        if (FileResult failure = CopyPlainFile(source, albumFolder + name, pending))
            return failure;
    }
    return std::nullopt;
}

// Pages, like the copies, are written beside their names and take them only
// once they are on the disk (PendingFiles): a crash or a power cut never
// leaves an empty or half page under a page's name. The progress and its
// pauses are the same whether a page is written or already holds its lines.
[[nodiscard]] FileResult WriteStartPage(const AlbumState& album, const QString& albumFolder,
                                        PendingFiles& written) {
    const QString path = albumFolder + StartPageName;
    const bool write = !HoldsPageAlready(path, StartPage(album), album);
    if (write) {
        if (FileResult failure = OpenPageFile(path, written))
            return failure;
        WritePageLines(StartPageHeader(), album);
    }
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        if (write)
            WritePageLines(StartPageEntry(album, k), album);
        ShowProgress(QStringLiteral("Добавка указателя на изображение: ") + u' ' + NumberText(k),
                     k);
        Pause(200);
    }
    if (!write)
        return std::nullopt;
    WritePageLines(StartPageClosing(), album);
    return ClosePageFile();
}

[[nodiscard]] FileResult WritePhotoPages(const AlbumState& album, const QString& albumFolder,
                                         PendingFiles& written) {
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        const QString path = albumFolder + PhotoPageName(k);
        const PageModel page = PhotoPage(album, k);
        const bool write = !HoldsPageAlready(path, page, album);
        if (write) {
            if (FileResult failure = OpenPageFile(path, written))
                return failure;
            WritePageLines(page, album);
        }
        ShowProgress(QStringLiteral("Страница для изображения: ") + u' ' + NumberText(k), k);
        Pause(300);
        if (write) {
            if (FileResult failure = ClosePageFile())
                return failure;
        }
    }
    return std::nullopt;
}

using BuildResult = std::optional<BuildProblem>;

BuildResult Stopped(const FileResult& failure) {
    return failure ? BuildResult(*failure) : std::nullopt;
}

BuildResult Stopped(const std::optional<Refusal>& refusal) {
    return refusal ? BuildResult(*refusal) : std::nullopt;
}

// The album is a new subfolder of the source folder, which stays untouched.
// Every file of it takes its name at the end, once all of them are on the
// disk: a build stopped before leaves only files of its own record, which
// the next build removes.
BuildResult BuildInNewFolder(AlbumState& album) {
    album.AlbumFolder = KeepModeAlbumFolder(album) + u'/';
    const QString& folder = album.AlbumFolder;
    if (BuildResult problem = Stopped(CheckKeepModeBuild(album)))
        return problem;
    PendingFiles files;
    if (BuildResult problem = album.WebCopies ? CopyWebPhotos(album, folder, files)
                                              : Stopped(CopyPhotos(album, folder, files)))
        return problem;
    // An opened album of web copies copied into a new album in a new colour.
    QStringList copies;
    for (qint16 k = 1; k <= album.PhotoCount; ++k)
        copies.append(files.FreshOf(folder + PhotoFileName(k)));
    if (FileResult failure = RecolourWebCopyBorders(album, copies)) {
        failure->path = files.PathOf(failure->path);
        return *failure;
    }
    if (BuildResult problem = Stopped(CopyButtonPictures(folder, files)))
        return problem;
    if (BuildResult problem = Stopped(WriteStartPage(album, folder, files)))
        return problem;
    if (BuildResult problem = Stopped(WritePhotoPages(album, folder, files)))
        return problem;
    // The album is reported done only once all of it is on the disk, the
    // folder's own entry (made by «Подготовить») included. The folder holds
    // nothing else: a stop among the renames leaves files the next run removes.
    if (BuildResult problem = Stopped(files.Publish(PendingFiles::OnStop::Removed)))
        return problem;
    return Stopped(SyncFolder(album.SourceFolder));
}

// An opened album written again with fewer photos leaves the pages of its
// old last places unreachable. They were read as the album's own pages when
// it was opened; one that is still that very file goes, anything else put
// under its name since stays.
[[nodiscard]] FileResult RemoveLeftOverPages(const AlbumState& album) {
    if (!album.OpenedAlbum)
        return std::nullopt;
    bool removed = false;
    for (qint16 k = album.PhotoCount + 1; k <= album.OpenedPageCount; ++k) {
        const QString path = album.SourceFolder + PhotoPageName(k);
        if (!IsStillAsRead(path))
            continue;
        if (FileResult failure = RemoveFile(path))
            return failure;
        removed = true;
    }
    return removed ? SyncFolder(album.SourceFolder) : std::nullopt;
}

// The in-place build's files and renames, all inside the source folder.
BuildResult ConvertInPlace(AlbumState& album) {
    const QString& folder = album.SourceFolder;
    const std::optional<ItemIdentity> folderAtStart = IdentityOf(folder);
    PendingFiles pages;
    if (BuildResult problem = Stopped(WriteStartPage(album, folder, pages)))
        return problem;
    if (BuildResult problem = Stopped(WritePhotoPages(album, folder, pages)))
        return problem;
    if (BuildResult problem = Stopped(RecolourWebCopyBorders(album, AlbumPhotoPaths(album))))
        return problem;
    if (BuildResult problem = Stopped(CheckNewPhotoNames(album, folderAtStart)))
        return problem;
    // The old names carry the photos' texts until the pages that hold them
    // are on the disk: a power cut must never leave renamed photos beside
    // empty pages.
    if (BuildResult problem = Stopped(pages.Publish()))
        return problem;
    if (BuildResult problem = Stopped(RenameAlbumFiles(album)))
        return problem;
    // The pictures, and with their folder the photos' new names.
    PendingFiles pictures;
    if (BuildResult problem = Stopped(CopyButtonPictures(folder, pictures)))
        return problem;
    if (BuildResult problem = Stopped(pictures.Publish()))
        return problem;
    // Last, once the new album stands whole: a stop before leaves only pages
    // that nothing links to.
    return Stopped(RemoveLeftOverPages(album));
}

// The source folder becomes the album and finally takes the album title as its name.
BuildResult BuildInPlace(AlbumState& album) {
    const QString& folder = album.SourceFolder;
    if (BuildResult problem = Stopped(CheckInPlaceBuild(album)))
        return problem;
    if (BuildResult problem = ConvertInPlace(album))
        return problem;
    const QString parent = *ParentFolderOf(folder);
    album.AlbumFolder = parent + album.AlbumTitle + u'/';
    if (album.AlbumFolder == folder)
        return std::nullopt;
    if (BuildResult problem = Stopped(RenameItem(folder, album.AlbumFolder)))
        return problem;
    return Stopped(SyncFolder(parent));
}

} // namespace

QString BuildProblemText(const BuildProblem& problem) {
    if (const Refusal* refusal = std::get_if<Refusal>(&problem))
        // Read as the failure of building the album, with what to do in its place.
        return FailureText({QStringLiteral("Альбом не создан: ") + refusal->problem,
                            refusal->item,
                            refusal->advice,
                            {}});
    return FailureText(std::get<FileFailure>(problem));
}

std::optional<BuildProblem> BuildAlbum(AlbumState& album) {
    ForgetWrittenFiles();
    // One program at a time makes an album; the system frees the lock when
    // a program ends, however it ends.
    FolderLock lock;
    if (const std::optional<QString> folder = AlbumWorkFolder(album)) {
        if (BuildResult problem = Stopped(LockAlbumFolder(lock, *folder)))
            return problem;
        RemoveLeftFreshFiles(*folder, IsAlbumFileName);
    }
    return album.KeepSourceFolder ? BuildInNewFolder(album) : BuildInPlace(album);
}

int BuildStepCount(const AlbumState& album) {
    return album.PhotoCount * (album.KeepSourceFolder ? 3 : 2);
}
