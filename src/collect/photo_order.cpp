/*
 * Reorders an album's photos and edits their texts in place, on parallel arrays of the record
 * whose places count from 1. Moves are built from swaps of neighbours, and the ordinal titles are
 * rewritten once the swaps are done. Edits and moves outside the valid places leave the record
 * alone.
 */
#include "collect/photo_order.h"

#include "state/album_state.h"

#include <utility>

namespace {

// PhotoCount can exceed the arrays, since a folder's raw count is stored there too, so the bound
// is the smaller number.
int LastPlace(const AlbumState& album) {
    return qMin(int(album.PhotoCount), MaxPhotos);
}

bool IsPlace(const AlbumState& album, int k) {
    return k >= 1 && k <= LastPlace(album);
}

// A photo's four entries always travel together.
void SwapPhotos(AlbumState& album, int a, int b) {
    std::swap(album.ImagePaths[a], album.ImagePaths[b]);
    std::swap(album.PhotoTitles[a], album.PhotoTitles[b]);
    std::swap(album.PhotoComments[a], album.PhotoComments[b]);
    std::swap(album.ThumbPaths[a], album.ThumbPaths[b]);
    std::swap(album.OrdinalTitles[a], album.OrdinalTitles[b]);
}

// The program's ordinal titles name the places their photos stand at now.
void FollowPlaces(AlbumState& album) {
    // Runs after the swaps: the flag has travelled with its photo, while OrdinalNames stays tied
    // to places.
    for (int k = 1; k <= LastPlace(album); ++k) {
        if (album.OrdinalTitles[k])
            album.PhotoTitles[k] = album.OrdinalNames[k];
    }
}

} // namespace

int MovePhotoUp(AlbumState& album, int k) {
    if (!IsPlace(album, k) || k == 1)
        return k;
    SwapPhotos(album, k, k - 1);
    FollowPlaces(album);
    return k - 1;
}

int MovePhotoDown(AlbumState& album, int k) {
    if (!IsPlace(album, k) || k == LastPlace(album))
        return k;
    SwapPhotos(album, k, k + 1);
    FollowPlaces(album);
    return k + 1;
}

int MovePhotoTo(AlbumState& album, int k, int to) {
    if (!IsPlace(album, k))
        return k;
    // IsPlace has passed, so LastPlace is at least 1 and the bounds are in order.
    to = qBound(1, to, LastPlace(album));
    // From 2 to 4 this swaps 2 with 3, then 3 with 4, so the photos from 3 and 4 end at 2 and 3.
    for (; k < to; ++k)
        SwapPhotos(album, k, k + 1);
    for (; k > to; --k)
        SwapPhotos(album, k, k - 1);
    FollowPlaces(album);
    return to;
}

void SetPhotoTitle(AlbumState& album, int k, const QString& text) {
    if (!IsPlace(album, k) || album.PhotoTitles[k] == text)
        return;
    album.PhotoTitles[k] = text;
    album.OrdinalTitles[k] = false;
}

void SetPhotoComment(AlbumState& album, int k, const QString& text) {
    if (IsPlace(album, k))
        album.PhotoComments[k] = text;
}
