/*
 * Recognises and strips JPEG extensions without regard to letter case.
 */
#include "collect/photo_names.h"

#include <QLatin1StringView>

namespace {

const QLatin1StringView LongExtension(".jpeg");
const QLatin1StringView ShortExtension(".jpg");

} // namespace

bool HasPhotoExtension(QStringView name) {
    return name.endsWith(ShortExtension, Qt::CaseInsensitive) ||
           name.endsWith(LongExtension, Qt::CaseInsensitive);
}

QStringView WithoutPhotoExtension(QStringView name) {
    const qsizetype extension =
        name.endsWith(LongExtension, Qt::CaseInsensitive) ? LongExtension.size() : 4;
    // The bound keeps chopped within its valid range: a three-character name gives an empty view
    // instead of being cut by four.
    return name.chopped(qMin(extension, name.size()));
}
