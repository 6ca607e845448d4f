/*
 * Answers questions about items on the disk through stat(2), access(2) and pathconf(2). Kinds,
 * identities and sizes come from StatusOf, whose flag decides whether a link is looked at itself
 * or followed to its target. Nothing is kept between calls, so an answer holds only for the moment
 * it was asked.
 */
#include "platform/disk/file_items.h"

#include "platform/disk/folder_paths.h"
#include "platform/disk/posix/native_names.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<struct stat> StatusOf(const QString& path, bool followLinks) {
    struct stat status {};
    const QByteArray name = NativePath(path);
    const int result =
        followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (result != 0)
        return std::nullopt;
    return status;
}

ItemIdentity IdentityFrom(const struct stat& status) {
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

ItemKind KindFrom(const std::optional<struct stat>& status) {
    if (!status)
        return ItemKind::Missing;
    if (S_ISREG(status->st_mode))
        return ItemKind::File;
    if (S_ISDIR(status->st_mode))
        return ItemKind::Folder;
    if (S_ISLNK(status->st_mode))
        return ItemKind::Link;
    return ItemKind::Special;
}

} // namespace

ItemKind KindOf(const QString& path) {
    return KindFrom(StatusOf(path, false));
}

ItemFacts FactsOf(const QString& path) {
    ItemFacts facts;
    const std::optional<struct stat> own = StatusOf(path, false);
    facts.kind = KindFrom(own);
    if (own)
        facts.identity = IdentityFrom(*own);
    // Only a link costs a second stat. A broken one has no target status, so targetKind becomes
    // Missing while kind stays Link.
    const std::optional<struct stat> target =
        facts.kind == ItemKind::Link ? StatusOf(path, true) : own;
    facts.targetKind = KindFrom(target);
    if (target)
        facts.targetIdentity = IdentityFrom(*target);
    return facts;
}

std::optional<ItemIdentity> IdentityOf(const QString& path) {
    const std::optional<struct stat> status = StatusOf(path, false);
    return status ? std::optional(IdentityFrom(*status)) : std::nullopt;
}

std::optional<ItemIdentity> TargetIdentityOf(const QString& path) {
    const std::optional<struct stat> status = StatusOf(path, true);
    return status ? std::optional(IdentityFrom(*status)) : std::nullopt;
}

bool IsMountPoint(const QString& folder) {
    const std::optional<struct stat> self = StatusOf(folder, true);
    const std::optional<struct stat> parent = StatusOf(WithoutFinalSlash(folder) + "/..", true);
    if (!self || !parent)
        return false;
    // A mounted folder lies on another device than its parent. The root is its own parent, so
    // there the equal inode numbers decide.
    return self->st_dev != parent->st_dev || self->st_ino == parent->st_ino;
}

bool CanChangeEntries(const QString& folder) {
    return ::access(NativePath(folder).constData(), W_OK | X_OK) == 0;
}

bool CanRead(const QString& path) {
    return ::access(NativePath(path).constData(), R_OK) == 0;
}

qint64 FileSizeOf(const QString& path) {
    const std::optional<struct stat> status = StatusOf(path, true);
    // A missing item, a folder or a device gives 0, just as an empty file does.
    return status && S_ISREG(status->st_mode) ? qint64(status->st_size) : 0;
}

int NameLimitOf(const QString& folder) {
    const long limit = ::pathconf(NativePath(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 both on an error and where there is no limit.
    return limit > 0 ? int(limit) : NAME_MAX;
}

int PathLimit() {
    // PATH_MAX counts the closing null byte: 4096 on Linux leaves 4095 for the path.
    return PATH_MAX - 1;
}

qsizetype EncodedSize(const QString& path) {
    return NativeName(path).size();
}
