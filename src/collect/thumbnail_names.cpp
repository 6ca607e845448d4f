#include "collect/thumbnail_names.h"

#include "collect/photo_names.h"

#include <QLatin1String>

namespace {

const QLatin1StringView ThumbnailMark("-m");

} // namespace

bool IsThumbnailName(QStringView name) {
    if (name.size() < 7)
        return false;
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
