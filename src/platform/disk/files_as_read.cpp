/*
 * Keeps a table from path to the identity and stamp a file had when noted; a later check takes
 * both afresh and compares them.
 */
#include "platform/disk/files_as_read.h"

#include "platform/disk/file_items.h"
#include "platform/disk/read_file.h"

#include <QHash>

#include <optional>

namespace {

struct AsRead {
    std::optional<ItemIdentity> identity;
    std::optional<FileStamp> stamp;
    bool operator==(const AsRead&) const = default;
};

// A file counts only when it is a regular file, not a link to one.
std::optional<AsRead> AsReadNow(const QString& path) {
    if (KindOf(path) != ItemKind::File)
        return std::nullopt;
    AsRead now{IdentityOf(path), StampOf(path)};
    if (!now.identity || !now.stamp)
        return std::nullopt;
    return now;
}

QHash<QString, AsRead> ReadFiles;

} // namespace

void NoteFileAsRead(const QString& path) {
    // Noting a path again replaces its entry; when no full record can be made, the old entry goes
    // too, so that it cannot match later.
    if (const std::optional<AsRead> now = AsReadNow(path))
        ReadFiles.insert(path, *now);
    else
        ReadFiles.remove(path);
}

bool IsStillAsRead(const QString& path) {
    const auto noted = ReadFiles.constFind(path);
    return noted != ReadFiles.cend() && AsReadNow(path) == *noted;
}
