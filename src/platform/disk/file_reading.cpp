/*
 * Reads a small regular file whole, or gives no value.
 */
#include "platform/disk/file_reading.h"

#include "platform/disk/file_items.h"
#include "platform/disk/read_file.h"

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit) {
    if (KindOf(path) != ItemKind::File)
        return std::nullopt;
    QFile file;
    if (!OpenForReading(path, file) || file.size() > limit)
        return std::nullopt;
    // One byte over the limit is asked for, to catch a file that grew after the size check.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > limit)
        return std::nullopt;
    return bytes;
}
