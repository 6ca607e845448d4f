#pragma once

#include "state/album_state.h"

#include <QList>
#include <QString>

#include <optional>

// An album that this program made, found in a folder: its start.htm names
// the program.
struct FoundAlbum {
    // The values its pages carry: the album title, the photo count and
    // whether it has thumbnails, each photo's title and comment, the
    // description and the colour.
    AlbumState pages;
    // Empty when every page read and every picture but the missing photos
    // is there; otherwise the name of the first page or picture that is not
    // what the album made.
    QString unreadable;
    // The places whose photo n{K}.jpg is gone, removed by hand, while their
    // pages still read.
    QList<qint16> missingPhotos;
};

// The album in `folder` (ending in '/'), or no value when the folder holds
// no album of this program. Reads its pages: start.htm and n1.htm to n{N}.htm,
// each exactly as the album format writes it, with n{K}.jpg, and n{K}-m.jpg
// where the pages show thumbnails, beside them.
std::optional<FoundAlbum> FindAlbum(const QString& folder);

// The record takes the album's values as if they had been typed, and the
// album is to be written again in its place under the names it has. The
// places in `without` are left out, their texts with them; the photos after
// them move up, in order.
void OpenFoundAlbum(AlbumState& album, const AlbumState& pages, const QList<qint16>& without = {});
