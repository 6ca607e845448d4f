#pragma once

#include <QString>
#include <QtGlobal>

struct AlbumState;

// Above this an album of the photos as they are loads too slowly on the web.
inline constexpr qint64 WebAlbumLimit = qint64(50) * 1024 * 1024;

// The bytes that the album's photos and thumbnails take copied as they are.
qint64 CopiedPhotoBytes(const AlbumState& album);

// The question, with the size in whole megabytes, rounded up.
QString WebCopiesQuestion(qint64 bytes);

// At "Подготовить": in the keep mode without web copies, when the photos
// copied as they are would pass the limit, asks whether to make web copies,
// once for the same photos; Yes turns them on. Returns whether it asked.
bool OfferWebCopies(AlbumState& album);
