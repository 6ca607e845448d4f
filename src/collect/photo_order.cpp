#include "collect/photo_order.h"

#include "state/album_state.h"

#include <utility>

namespace {

int LastPlace() {
    return qMin(int(Album.PhotoCount), MaxPhotos);
}

bool IsPlace(int k) {
    return k >= 1 && k <= LastPlace();
}

// A photo's four entries always travel together.
void SwapPhotos(int a, int b) {
    std::swap(Album.ImagePaths[a], Album.ImagePaths[b]);
    std::swap(Album.PhotoTitles[a], Album.PhotoTitles[b]);
    std::swap(Album.PhotoComments[a], Album.PhotoComments[b]);
    std::swap(Album.ThumbPaths[a], Album.ThumbPaths[b]);
}

} // namespace

int MovePhotoUp(int k) {
    if (!IsPlace(k) || k == 1)
        return k;
    SwapPhotos(k, k - 1);
    return k - 1;
}

int MovePhotoDown(int k) {
    if (!IsPlace(k) || k == LastPlace())
        return k;
    SwapPhotos(k, k + 1);
    return k + 1;
}

void SetPhotoTitle(int k, const QString& text) {
    if (IsPlace(k))
        Album.PhotoTitles[k] = text;
}

void SetPhotoComment(int k, const QString& text) {
    if (IsPlace(k))
        Album.PhotoComments[k] = text;
}
