#include "state/album_state.h"

#include "state/ordinal_names.h"

AlbumState Album;

void ResetAlbumState() { Album = AlbumState{}; }

void ApplySelectionDefaults(const QString& startingFolder) {
    Album.SourceFolder = startingFolder;
    Album.PhotoCount = 0;
    Album.KeepSourceFolder = true;
    Album.AlbumDescription = DefaultAlbumDescription;
    Album.BackRed = 255;
    Album.BackGreen = 255;
    Album.BackBlue = 255;
    FillOrdinalNames(Album.OrdinalNames);
}
