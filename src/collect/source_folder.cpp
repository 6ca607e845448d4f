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

void EndSourceFolderWithSlash() {
    if (!Album.SourceFolder.endsWith(QLatin1Char('/')))
        Album.SourceFolder += QLatin1Char('/');
}

} // namespace

QString DriveChange(const QString& drive) {
    return drive;
}

QString FolderChange(const QString& folder) {
    Album.SourceFolder = folder;
    Album.PhotoCount = 0;
    EndSourceFolderWithSlash();
    CompleteInterruptedConversion(Album.SourceFolder);
    // The count only tells whether the folder holds photos, so a huge folder
    // saturates instead of wrapping round to a negative count.
    const qsizetype found = ListFiles(Album.SourceFolder, ImagePattern).size();
    Album.PhotoCount =
        static_cast<qint16>(qMin<qsizetype>(found, std::numeric_limits<qint16>::max()));
    return QDir::toNativeSeparators(Album.SourceFolder);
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
        return false;
    }
    if (titleText == DefaultAlbumTitle && AskYesNo(DefaultTitleQuestion, DefaultTitleCaption))
        return false;
    Album.AlbumTitle = titleText;
    Album.PhotoCount = 0;
    for (const QString& name : ListFiles(Album.SourceFolder, ImagePattern)) {
        if (Album.PhotoCount == MaxPhotos) {
            ShowMessage(PhotoLimitMessage);
            break;
        }
        ++Album.PhotoCount;
        Album.ImagePaths[Album.PhotoCount] = Album.SourceFolder + name;
    }
    return true;
}
