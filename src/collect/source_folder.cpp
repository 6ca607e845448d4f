#include "collect/source_folder.h"

#include "collect/interrupted_renames.h"
#include "collect/photo_limit_message.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
#include "state/album_state.h"

#include <QDir>

#include <limits>

namespace {

const QString DefaultTitleCaption = QStringLiteral("Внимание!");
const QString DefaultTitleQuestion = QStringLiteral(
    "Что, так просто,\"Мой альбом\"? А где фантазия?  Хотите вернуться и изменит его?");
const QString UnusableNamesMessage =
    QStringLiteral("В выбранной папке есть фотографии, имена которых программа не может "
                   "прочитать: %1. Переименуйте их, чтобы они вошли в альбом.");

// Such photos stay out of the album; the user learns why and what to do.
void TellOfUnusableNames(const FolderListing& listing) {
    if (listing.unusableFiles > 0)
        ShowMessage(UnusableNamesMessage.arg(listing.unusableFiles));
}

void EndSourceFolderWithSlash() {
    if (!Album.SourceFolder.endsWith(QLatin1Char('/')))
        Album.SourceFolder += QLatin1Char('/');
}

} // namespace

QString DriveChange(const QString& drive) {
    return drive;
}

FolderChangeResult FolderChange(const QString& folder) {
    Album.SourceFolder = folder;
    Album.PhotoCount = 0;
    EndSourceFolderWithSlash();
    CompleteInterruptedConversion(Album.SourceFolder);
    FolderChangeResult result{QDir::toNativeSeparators(Album.SourceFolder),
                              ListFolder(folder, ImagePattern)};
    const FolderListing& listing = result.listing;
    // The count only tells whether the folder holds photos, so a huge folder
    // saturates instead of wrapping round to a negative count.
    const qsizetype found = listing.files.size();
    Album.PhotoCount =
        static_cast<qint16>(qMin<qsizetype>(found, std::numeric_limits<qint16>::max()));
    return result;
}

FileClickResult FileClick(const QString& fileName) {
    EndSourceFolderWithSlash();
    FileClickResult result{QDir::toNativeSeparators(Album.SourceFolder), std::nullopt};
    const QString path = Album.SourceFolder + fileName;
    if (path.right(3).toUpper() == QLatin1String("JPG"))
        result.previewPath = path;
    return result;
}

bool CollectImages(const QString& titleText) {
    if (Album.PhotoCount == 0) {
        ShowMessage(NoImagesMessage);
        // A folder whose every photo has such a name would otherwise look empty.
        TellOfUnusableNames(ListFolder(Album.SourceFolder, ImagePattern));
        return false;
    }
    // Yes goes back to change the title, which is also what Esc means.
    if (titleText == DefaultAlbumTitle &&
        AskYesNo(DefaultTitleQuestion, DefaultTitleCaption, EscapeGives::Yes))
        return false;
    Album.AlbumTitle = titleText;
    Album.PhotoCount = 0;
    const FolderListing listing = ListFolder(Album.SourceFolder, ImagePattern);
    for (const QString& name : listing.files) {
        if (Album.PhotoCount == MaxPhotos) {
            ShowMessage(PhotoLimitMessage);
            break;
        }
        ++Album.PhotoCount;
        Album.ImagePaths[Album.PhotoCount] = Album.SourceFolder + name;
    }
    TellOfUnusableNames(listing);
    return true;
}
