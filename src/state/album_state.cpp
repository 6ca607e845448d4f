/*
 * Keeps the one album record and the small functions that change it. Only the reset touches the
 * global directly; the others change whichever record they are handed, so the selection defaults
 * can build on two of them.
 */
#include "state/album_state.h"

#include "state/ordinal_names.h"

AlbumState Album;

void ResetAlbumState() {
    Album = AlbumState{};
}

// Fields not set here, such as the title and the photo texts, keep what they held.
void ApplySelectionDefaults(AlbumState& album, const QString& startingFolder) {
    SetStartingFolder(album, startingFolder);
    album.KeepSourceFolder = true;
    album.OpenedAlbum = false;
    album.AlbumDescription = DefaultAlbumDescription;
    MakeBackgroundWhite(album);
    FillOrdinalNames(album.OrdinalNames);
}

void SetStartingFolder(AlbumState& album, const QString& startingFolder) {
    album.SourceFolder = startingFolder;
    // Only the count is cleared; paths and texts already in the slots stay there.
    album.PhotoCount = 0;
}

void MakeBackgroundWhite(AlbumState& album) {
    album.BackRed = 255;
    album.BackGreen = 255;
    album.BackBlue = 255;
}

void SetBackgroundComponent(AlbumState& album, ColourComponent component, qint32 value) {
    // Out-of-range values are clamped, not refused: 300 is stored as 255 and -5 as 0.
    const qint32 bounded = qBound(0, value, 255);
    switch (component) {
    case ColourComponent::Red:
        album.BackRed = bounded;
        break;
    case ColourComponent::Green:
        album.BackGreen = bounded;
        break;
    case ColourComponent::Blue:
        album.BackBlue = bounded;
        break;
    }
}

void SetAlbumDescription(AlbumState& album, const QString& text) {
    album.AlbumDescription = text;
}

void SetUseFileNames(AlbumState& album, bool use) {
    album.UseFileNames = use;
}

void SetKeepSourceFolder(AlbumState& album, bool keep) {
    album.KeepSourceFolder = keep;
}

void SetWebCopies(AlbumState& album, bool web) {
    album.WebCopies = web;
}
