#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The most photos, and the most thumbnails, that one album can hold.
inline constexpr int MaxPhotos = 40;

// Slots 0 to MaxPhotos; photos are numbered from 1 and slot 0 is never used.
using PhotoTexts = std::array<QString, MaxPhotos + 1>;
using PhotoFlags = std::array<bool, MaxPhotos + 1>;

// The one record of an album that the screens, the photo collection and the
// generator work on. Folder paths use '/' and, once a folder is chosen, end in '/'.
struct AlbumState {
    PhotoTexts OrdinalNames;
    QString AlbumTitle;
    qint16 PhotoCount = 0;
    qint16 ThumbCount = 0;
    QString SourceFolder;
    PhotoTexts ImagePaths;
    PhotoTexts ThumbPaths;
    PhotoTexts PhotoTitles;
    PhotoTexts PhotoComments;
    // Slot K: photo K's title is still the ordinal word the program gave it,
    // not typed nor taken from a file name, so it names the photo's place and
    // follows it when the photo moves.
    PhotoFlags OrdinalTitles{};
    bool UseFileNames = false;
    bool NoThumbnails = false;
    bool KeepSourceFolder = false;
    // Keep mode: the album's photos are copies sized for its pages, upright,
    // in sRGB and without the camera's metadata, instead of the originals.
    bool WebCopies = false;
    // The photos (their paths) for which the user was last asked whether to
    // make web copies: asked once for them, not at every visit.
    QStringList WebCopiesAskedFor;
    // The photos for which the user was last told that the album would
    // publish where they were taken.
    QStringList LocationToldFor;
    QString AlbumFolder;
    qint32 BackRed = 0;
    qint32 BackGreen = 0;
    qint32 BackBlue = 0;
    QString AlbumDescription;
    // The names of the source folder's photo files as the last collection
    // listed them, in listing order: the thumbnail scan and the texts from
    // file names work from this one listing instead of reading the folder
    // again.
    QStringList FolderPhotoNames;
    // The album is one this program made before, opened for editing: the
    // screens show its values as taken from its pages, and it is written
    // again in its place.
    bool OpenedAlbum = false;
    // The photo pages n1.htm ... n{count} of the opened album, as they were
    // read: those past the photos it keeps are its own, left over from the
    // photos left out, and go when it is written again in its place.
    qint16 OpenedPageCount = 0;
};

// The record of the running wizard: the flow owns it and hands it to each
// screen, which works on the record it was given.
extern AlbumState Album;

inline const QString DefaultAlbumDescription =
    QStringLiteral("Этот альбом показывает и рассказывает о ...");

// Puts every field back to its value at program start.
void ResetAlbumState();

// What the first load of the selection screen in a run applies;
// startingFolder is the file list's starting folder exactly as the list
// reports it.
void ApplySelectionDefaults(AlbumState& album, const QString& startingFolder);
// What every load of the selection screen applies: it starts at the folder,
// whose photos are not counted yet. A load that comes back keeps the rest of
// the record, the user's work.
void SetStartingFolder(AlbumState& album, const QString& startingFolder);

// The changes the screens make to the record, each in one place.

// The page background every album starts with, and takes again when the
// preparation screen goes on to the generation screen.
void MakeBackgroundWhite(AlbumState& album);

enum class ColourComponent { Red, Green, Blue };
// One component of the page background, 0 to 255.
void SetBackgroundComponent(AlbumState& album, ColourComponent component, qint32 value);

void SetAlbumDescription(AlbumState& album, const QString& text);
void SetUseFileNames(AlbumState& album, bool use);
void SetKeepSourceFolder(AlbumState& album, bool keep);
void SetWebCopies(AlbumState& album, bool web);
