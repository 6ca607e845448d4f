#pragma once

#include <QString>

struct AlbumState;

// The number of photos whose location the album would publish: a photo
// copied or renamed as it is (a web copy carries none), or its thumbnail,
// which is always copied as it is, records where it was taken.
int PhotosPublishingLocation(const AlbumState& album);

QString LocationQuestion(int located, int photos);
QString LocationInPlaceMessage(int located, int photos);
QString LocationInThumbnailsMessage(int located, int photos);

// At "Подготовить", once for the same photos: when the album would publish
// where photos were taken, says so with how many. In the keep mode without
// web copies it asks whether to make them, and Yes turns them on; otherwise
// it tells that the positions stay. Returns whether it asked.
bool TellOfLocations(AlbumState& album);
