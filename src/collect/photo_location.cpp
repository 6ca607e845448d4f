#include "collect/photo_location.h"

#include "platform/disk/read_file.h"

#include <QFile>

#include <libexif/exif-data.h>

#include <memory>

namespace {

// The EXIF segment is at most 64 KB and stands near the start, after JFIF at most.
constexpr qint64 HeaderBytes = 128 * 1024;

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

} // namespace

bool RecordsLocation(const QString& path) {
    QFile file;
    if (!OpenForReading(path, file))
        return false;
    const QByteArray head = file.read(HeaderBytes);
    const std::unique_ptr<ExifData, ExifDataRelease> exif(exif_data_new());
    if (!exif || head.isEmpty())
        return false;
    exif_data_load_data(exif.get(), reinterpret_cast<const unsigned char*>(head.constData()),
                        static_cast<unsigned int>(head.size()));
    ExifContent* gps = exif->ifd[EXIF_IFD_GPS];
    if (!gps)
        return false;
    // The GPS tags share their numbers with others, so libexif gives them as plain numbers.
    for (const int tag : {EXIF_TAG_GPS_LATITUDE_REF, EXIF_TAG_GPS_LATITUDE,
                          EXIF_TAG_GPS_LONGITUDE_REF, EXIF_TAG_GPS_LONGITUDE}) {
        if (exif_content_get_entry(gps, static_cast<ExifTag>(tag)))
            return true;
    }
    return false;
}
