#include "collect/thumbnail_names.h"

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
    if (photo.size() < 4 || thumbnail.size() < 4)
        return false;
    const QStringView photoKey = photo.chopped(4);
    const QStringView thumbKey = thumbnail.chopped(4);
    return thumbKey.size() == photoKey.size() + ThumbnailMark.size() &&
           thumbKey.endsWith(ThumbnailMark, Qt::CaseInsensitive) &&
           thumbKey.chopped(ThumbnailMark.size()).compare(photoKey, Qt::CaseInsensitive) == 0;
}
