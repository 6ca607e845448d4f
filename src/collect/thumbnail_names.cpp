/*
 * Sorts names by their text alone; no file is opened. IsThumbnailName looks at the first point of
 * the name, while the other two functions cut the extension with WithoutPhotoExtension and compare
 * the keys that remain.
 */
#include "collect/thumbnail_names.h"

#include "collect/photo_names.h"

#include <QLatin1String>
#include <QSet>

namespace {

const QLatin1StringView ThumbnailMark("-m");

} // namespace

bool IsThumbnailName(QStringView name) {
    if (name.size() < 7)
        return false;
    // In img-m.jpg the point is at 5 and the two characters from 3 are "-m"; without a point, -1
    // fails the test before sliced runs.
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    return point >= 2 && name.sliced(point - 2, 2).compare(ThumbnailMark, Qt::CaseInsensitive) == 0;
}

bool IsOwnThumbnail(QStringView photo, QStringView thumbnail) {
    const QStringView photoKey = WithoutPhotoExtension(photo);
    const QStringView thumbKey = WithoutPhotoExtension(thumbnail);
    return thumbKey.size() == photoKey.size() + ThumbnailMark.size() &&
           thumbKey.endsWith(ThumbnailMark, Qt::CaseInsensitive) &&
           thumbKey.chopped(ThumbnailMark.size()).compare(photoKey, Qt::CaseInsensitive) == 0;
}

QStringList WithoutOwnedThumbnails(const QStringList& names) {
    // The keys that IsOwnThumbnail compares, folded once: a large folder is
    // not compared name against name.
    QSet<QString> photoKeys;
    // The set must be complete before the second pass, because a thumbnail may be listed before
    // its photo.
    for (const QString& name : names)
        photoKeys.insert(WithoutPhotoExtension(name).toString().toCaseFolded());
    QStringList photos;
    for (const QString& name : names) {
        const QStringView key = WithoutPhotoExtension(name);
        const bool owned =
            IsThumbnailName(name) && key.endsWith(ThumbnailMark, Qt::CaseInsensitive) &&
            photoKeys.contains(key.chopped(ThumbnailMark.size()).toString().toCaseFolded());
        if (!owned)
            photos.append(name);
    }
    return photos;
}
