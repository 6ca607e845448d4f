#pragma once

#include <QStringList>
#include <QStringView>

// The naming rules of prepared thumbnails. Names are compared without regard
// to letter case, as the file systems that cameras and Windows write (FAT,
// exFAT, NTFS) compare them: IMG_1.JPG and img_1-m.jpg belong together.

// Whether a listed name is a thumbnail's: it carries "-m" (or "-M") just
// before its first point. Names shorter than 7 characters, and names whose
// first point leaves no two characters before it, are main images.
bool IsThumbnailName(QStringView name);

// Whether `thumbnail` is the photo's own thumbnail: the photo's name with "-m"
// before the extension (".jpg" or ".jpeg", whatever their case: img.jpeg pairs
// with img-m.jpg too). Both are names, or paths in the same folder.
bool IsOwnThumbnail(QStringView photo, QStringView thumbnail);

// The names that are not the own thumbnail of another of them (in their
// order): a folder's photos, whether or not the album takes thumbnails. A
// thumbnail-like name without its photo beside it stays a photo.
QStringList WithoutOwnedThumbnails(const QStringList& names);
