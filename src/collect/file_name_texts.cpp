#include "collect/file_name_texts.h"

#include "collect/photo_limit_message.h"
#include "collect/photo_names.h"
#include "collect/thumbnail_names.h"
#include "platform/desktop/messages.h"
#include "platform/disk/native_names.h"
#include "state/album_state.h"

namespace {

// The name of the file a collected path names, as a person reads it: bytes
// that are no text show as U+FFFD, which the pages can hold.
QString FileNameOf(const QString& path) {
    return ReadableName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

} // namespace

FileNameTexts TextsFromFileName(const QString& name, const QString& defaultTitle) {
    const QStringView texts = WithoutPhotoExtension(name);
    const qsizetype hash = texts.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {defaultTitle, texts.toString(), true};
    return {texts.left(hash).toString(), texts.sliced(hash + 1).toString(), false};
}

void TakeTextsFromFileNames(AlbumState& album) {
    if (!TextsComeFromFileNames(album))
        return;
    // The texts come from each collected photo's own file, not from a fresh
    // listing paired by position: the folder may have changed since, or a
    // failed thumbnail scan may have left only the main images in the list.
    const int count = qBound(0, int(album.PhotoCount), MaxPhotos);
    for (int k = 1; k <= count; ++k) {
        const FileNameTexts texts =
            TextsFromFileName(FileNameOf(album.ImagePaths[k]), album.OrdinalNames[k]);
        album.PhotoTitles[k] = texts.title;
        album.PhotoComments[k] = texts.comment;
        album.OrdinalTitles[k] = texts.defaultTitle;
    }
    album.PhotoCount = static_cast<qint16>(count);
    // With thumbnails their scan has told of the limit already.
    if (album.NoThumbnails && count == MaxPhotos &&
        WithoutOwnedThumbnails(album.FolderPhotoNames).size() > MaxPhotos)
        ShowMessage(PhotoLimitMessage);
}

bool TextsComeFromFileNames(const AlbumState& album) {
    return album.UseFileNames;
}
