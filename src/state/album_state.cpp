#include "state/album_state.h"

#include "state/ordinal_names.h"

AlbumState Album;

void ResetAlbumState() {
    Album = AlbumState{};
}

void ApplySelectionDefaults(const QString& startingFolder) {
    Album.SourceFolder = startingFolder;
    Album.PhotoCount = 0;
    Album.KeepSourceFolder = true;
    Album.AlbumDescription = DefaultAlbumDescription;
    MakeBackgroundWhite();
    FillOrdinalNames(Album.OrdinalNames);
}

void MakeBackgroundWhite() {
    Album.BackRed = 255;
    Album.BackGreen = 255;
    Album.BackBlue = 255;
}

void SetBackgroundComponent(ColourComponent component, qint32 value) {
    const qint32 bounded = qBound(0, value, 255);
    switch (component) {
    case ColourComponent::Red:
        Album.BackRed = bounded;
        break;
    case ColourComponent::Green:
        Album.BackGreen = bounded;
        break;
    case ColourComponent::Blue:
        Album.BackBlue = bounded;
        break;
    }
}

void SetAlbumDescription(const QString& text) {
    Album.AlbumDescription = text;
}

void SetUseFileNames(bool use) {
    Album.UseFileNames = use;
}

void SetKeepSourceFolder(bool keep) {
    Album.KeepSourceFolder = keep;
}
