#include "collect/source_folder.h"

#include "collect/interrupted_renames.h"
#include "collect/opened_album.h"
#include "collect/photo_limit_message.h"
#include "collect/photo_names.h"
#include "collect/thumbnail_names.h"
#include "collect/unreadable_photos.h"
#include "format/album_file_names.h"
#include "platform/desktop/messages.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_listing.h"
#include "state/album_state.h"

#include <QDir>

#include <limits>

namespace {

const QString DefaultTitleCaption = QStringLiteral("Внимание!");
const QString DefaultTitleQuestion = QStringLiteral(
    "Что, так просто,\"Мой альбом\"? А где фантазия?  Хотите вернуться и изменит его?");
const QString OpenAlbumQuestion =
    QStringLiteral("В этой папке альбом «%1». Открыть его для правки?");
const QString UnreadableAlbumMessage = QStringLiteral(
    "В этой папке альбом, сделанный программой KADRIX, но файл %1 не такой, каким его "
    "записала программа: видимо, его изменили вручную. Открыть альбом для правки нельзя; "
    "папка будет взята как папка с фотографиями.");
const QString MissingAlbumFileMessage = QStringLiteral(
    "В этой папке альбом, сделанный программой KADRIX, но файла %1 в ней нет: видимо, его "
    "удалили или переименовали. Открыть альбом для правки нельзя; папка будет взята как папка с "
    "фотографиями.");

const QString OpenWithoutMissingQuestion = QStringLiteral(
    "В этой папке альбом «%1», но %2 в ней нет: видимо, его удалили вручную. Открыть альбом "
    "для правки без %3? %4 пропадут, остальные фотографии останутся в прежнем порядке.");

QString MissingPhotosQuestion(const QString& title, const QList<qint16>& places) {
    QStringList names;
    for (const qint16 k : places)
        names.append(PhotoFileName(k));
    const bool one = names.size() == 1;
    return OpenWithoutMissingQuestion.arg(
        title,
        (one ? QStringLiteral("файла ") : QStringLiteral("файлов ")) +
            names.join(QStringLiteral(", ")),
        one ? QStringLiteral("этой фотографии") : QStringLiteral("этих фотографий"),
        one ? QStringLiteral("Её название и комментарий")
            : QStringLiteral("Их названия и комментарии"));
}

// An album this program made is offered for editing; true when the user
// opens it. One whose page or picture is not as the album left it is not
// offered, and the user learns which file stands in the way.
bool OpenedAlbumOf(AlbumState& album) {
    const std::optional<FoundAlbum> found = FindAlbum(album.SourceFolder);
    if (!found)
        return false;
    const QList<qint16>& gone = found->missingPhotos;
    // Without any photo left there is no album to open.
    const bool allGone = !gone.isEmpty() && gone.size() == found->pages.PhotoCount;
    const QString unreadable =
        found->unreadable.isEmpty() && allGone ? PhotoFileName(gone.first()) : found->unreadable;
    if (!unreadable.isEmpty()) {
        const bool missing = KindOf(album.SourceFolder + unreadable) == ItemKind::Missing;
        ShowMessage((missing ? MissingAlbumFileMessage : UnreadableAlbumMessage).arg(unreadable));
        return false;
    }
    const QString question = gone.isEmpty() ? OpenAlbumQuestion.arg(found->pages.AlbumTitle)
                                            : MissingPhotosQuestion(found->pages.AlbumTitle, gone);
    if (!AskYesNo(question, ProgramTitle, EscapeGives::No))
        return false;
    OpenFoundAlbum(album, found->pages, gone);
    // The thumbnail scan, should the user ask for it, works from this listing.
    album.FolderPhotoNames = ListFolder(album.SourceFolder, PhotoPatterns).files;
    return true;
}

void EndSourceFolderWithSlash(AlbumState& album) {
    if (!album.SourceFolder.endsWith(QLatin1Char('/')))
        album.SourceFolder += QLatin1Char('/');
}

} // namespace

QString DriveChange(const QString& drive) {
    return drive;
}

FolderChangeResult FolderChange(AlbumState& album, const QString& folder) {
    album.SourceFolder = folder;
    album.PhotoCount = 0;
    EndSourceFolderWithSlash(album);
    CompleteInterruptedConversion(album.SourceFolder);
    FolderChangeResult result{QDir::toNativeSeparators(album.SourceFolder),
                              ListFolder(folder, PhotoPatterns)};
    const FolderListing& listing = result.listing;
    // The count only tells whether the folder holds photos, so a huge folder
    // saturates instead of wrapping round to a negative count.
    const qsizetype found = listing.files.size();
    album.PhotoCount =
        static_cast<qint16>(qMin<qsizetype>(found, std::numeric_limits<qint16>::max()));
    return result;
}

FileClickResult FileClick(AlbumState& album, const QString& fileName) {
    EndSourceFolderWithSlash(album);
    FileClickResult result{QDir::toNativeSeparators(album.SourceFolder), std::nullopt};
    const QString path = album.SourceFolder + fileName;
    const QString ending = path.right(4).toUpper();
    if (ending.endsWith(QLatin1String("JPG")) || ending == QLatin1String("JPEG"))
        result.previewPath = path;
    return result;
}

bool CollectImages(AlbumState& album, const QString& titleText) {
    if (album.PhotoCount == 0) {
        ShowMessage(NoImagesMessage);
        return false;
    }
    if (OpenedAlbumOf(album))
        return LeaveOutUnreadablePhotos(album, UnreadablePhotos(album));
    album.FolderPhotoNames = ListFolder(album.SourceFolder, PhotoPatterns).files;
    const QList<UnreadablePhoto> unreadable = UnreadablePhotos(album);
    // A folder with no photo that reads says so once, before any question.
    if (!unreadable.isEmpty() && unreadable.size() == album.FolderPhotoNames.size())
        return LeaveOutUnreadablePhotos(album, unreadable);
    // Yes goes back to change the title, which is also what Esc means.
    if (titleText == DefaultAlbumTitle &&
        AskYesNo(DefaultTitleQuestion, DefaultTitleCaption, EscapeGives::Yes))
        return false;
    album.AlbumTitle = titleText;
    album.PhotoCount = 0;
    // Only the photos that will be used are counted against the limit.
    if (!LeaveOutUnreadablePhotos(album, unreadable))
        return false;
    // A prepared thumbnail is no photo of its own, whether or not the album
    // takes thumbnails: 40 photos with their 40 thumbnails fit.
    for (const QString& name : WithoutOwnedThumbnails(album.FolderPhotoNames)) {
        if (album.PhotoCount == MaxPhotos) {
            ShowMessage(PhotoLimitMessage);
            break;
        }
        ++album.PhotoCount;
        album.ImagePaths[album.PhotoCount] = album.SourceFolder + name;
    }
    return true;
}
