#include "collect/opened_album.h"

#include "format/album_file_names.h"
#include "format/album_pages.h"
#include "format/page_model.h"
#include "format/page_reader.h"
#include "format/windows1251.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_reading.h"
#include "platform/disk/files_as_read.h"
#include "state/ordinal_names.h"

namespace {

// No page of an album comes near this; anything larger is not one.
constexpr qint64 PageSizeLimit = 64 * 1024 * 1024;
// The pages of an album of 40 photos take some 16 KB and the texts typed in
// them a few kilobytes more; a page many times that size is not what the
// program wrote, and is not matched against the format at all.
constexpr qsizetype PageFormatLimit = 1024 * 1024;

std::optional<QByteArray> PageFile(const QString& path) {
    return ReadSmallFile(path, PageSizeLimit);
}

// Whether the start page names this program, as the format writes it.
bool NamesTheProgram(const QByteArray& start) {
    const std::optional<QByteArray> line = ToWindows1251(LineText(GeneratorLine(), AlbumState()));
    return line && start.contains("\r\n" + *line + "\r\n");
}

// The number of photo pages n1.htm, n2.htm ... that lie in the folder in a row.
qint16 PhotoPagesInARow(const QString& folder) {
    qint16 count = 0;
    while (count < MaxPhotos && KindOf(folder + PhotoPageName(count + 1)) == ItemKind::File)
        ++count;
    return count;
}

// Whether the page holds the entry of its last photo, as a page of this
// shape must: a quick look that spares the whole match for other shapes.
bool HoldsLastEntry(const QByteArray& bytes, const AlbumState& shape) {
    if (shape.PhotoCount == 0)
        return true;
    const std::optional<QByteArray> entry =
        ToWindows1251(EntryPictureLine(shape, shape.PhotoCount).first().literal);
    return entry && bytes.contains(*entry);
}

bool ReadStartPageFor(const QByteArray& bytes, qint16 count, AlbumState& pages) {
    for (bool noThumbnails : {true, false}) {
        pages.PhotoCount = count;
        pages.NoThumbnails = noThumbnails;
        if (HoldsLastEntry(bytes, pages) && ReadPage(bytes, StartPage(pages), pages))
            return true;
    }
    return false;
}

// The start page read for the shape it has: the number of photos (first the
// number of photo pages beside it, then every other) and the picture form.
bool ReadStartPage(const QString& folder, const QByteArray& bytes, AlbumState& pages) {
    if (bytes.size() > PageFormatLimit)
        return false;
    const qint16 likely = PhotoPagesInARow(folder);
    if (ReadStartPageFor(bytes, likely, pages))
        return true;
    for (qint16 count = 0; count <= MaxPhotos; ++count) {
        if (count != likely && ReadStartPageFor(bytes, count, pages))
            return true;
    }
    return false;
}

// The first page or picture of the album that is not what it made, or an
// empty text when all are; a photo that is gone is listed in `missing`.
QString ReadPhotoPages(const QString& folder, AlbumState& pages, QList<qint16>& missing) {
    for (qint16 k = 1; k <= pages.PhotoCount; ++k) {
        // Noted so that a page the album no longer needs is removed only if
        // it is still the one read here.
        NoteFileAsRead(folder + PhotoPageName(k));
        const std::optional<QByteArray> page = PageFile(folder + PhotoPageName(k));
        if (!page || page->size() > PageFormatLimit || !ReadPage(*page, PhotoPage(pages, k), pages))
            return PhotoPageName(k);
        const ItemKind photo = KindOf(folder + PhotoFileName(k));
        if (photo == ItemKind::Missing) {
            missing.append(k);
            continue;
        }
        if (photo != ItemKind::File)
            return PhotoFileName(k);
        if (!pages.NoThumbnails && KindOf(folder + ThumbFileName(k)) != ItemKind::File)
            return ThumbFileName(k);
    }
    return QString();
}

} // namespace

std::optional<FoundAlbum> FindAlbum(const QString& folder) {
    const std::optional<QByteArray> start = PageFile(folder + StartPageName);
    if (!start || !NamesTheProgram(*start))
        return std::nullopt;
    FoundAlbum found;
    FillOrdinalNames(found.pages.OrdinalNames);
    if (!ReadStartPage(folder, *start, found.pages)) {
        found.unreadable = StartPageName;
        return found;
    }
    found.unreadable = ReadPhotoPages(folder, found.pages, found.missingPhotos);
    return found;
}

void OpenFoundAlbum(AlbumState& album, const AlbumState& pages, const QList<qint16>& without) {
    album.AlbumTitle = pages.AlbumTitle;
    album.NoThumbnails = pages.NoThumbnails;
    qint16 place = 0;
    for (qint16 k = 1; k <= pages.PhotoCount; ++k) {
        if (without.contains(k))
            continue;
        ++place;
        album.ImagePaths[place] = album.SourceFolder + PhotoFileName(k);
        album.ThumbPaths[place] =
            pages.NoThumbnails ? QString() : album.SourceFolder + ThumbFileName(k);
        // The pages do not say who gave a title: the word of its own place
        // counts as the program's, and names the photo's place from now on.
        album.OrdinalTitles[place] = pages.PhotoTitles[k] == album.OrdinalNames[k];
        album.PhotoTitles[place] =
            album.OrdinalTitles[place] ? album.OrdinalNames[place] : pages.PhotoTitles[k];
        album.PhotoComments[place] = pages.PhotoComments[k];
    }
    album.PhotoCount = place;
    for (qint16 k = place + 1; k <= MaxPhotos; ++k) {
        album.ImagePaths[k].clear();
        album.ThumbPaths[k].clear();
        album.PhotoTitles[k].clear();
        album.PhotoComments[k].clear();
        album.OrdinalTitles[k] = false;
    }
    album.AlbumDescription = pages.AlbumDescription;
    album.BackRed = pages.BackRed;
    album.BackGreen = pages.BackGreen;
    album.BackBlue = pages.BackBlue;
    // Written again in its place: the texts are the pages', not the file names'.
    album.UseFileNames = false;
    album.KeepSourceFolder = false;
    album.WebCopies = false;
    album.OpenedAlbum = true;
    album.OpenedPageCount = pages.PhotoCount;
}
