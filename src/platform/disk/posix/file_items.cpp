#include "platform/disk/file_items.h"

#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/native_names.h"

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

// The folder that holds an item and the item's name in it.
std::pair<QString, QString> Split(const QString& path) {
    const QString item = WithoutFinalSlash(path);
    const qsizetype slash = item.lastIndexOf(u'/');
    return {item.left(slash + 1), item.mid(slash + 1)};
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
    const std::optional<struct stat> target =
        facts.kind == ItemKind::Link ? StatusOf(path, true) : own;
    facts.targetKind = KindFrom(target);
    if (target)
        facts.targetIdentity = IdentityFrom(*target);
    return facts;
}

QString KindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::File:
        return QStringLiteral("файл");
    case ItemKind::Folder:
        return QStringLiteral("папка");
    case ItemKind::Link:
        return QStringLiteral("символическая ссылка");
    case ItemKind::Special:
        return QStringLiteral("особый файл (канал, сокет или устройство)");
    case ItemKind::Missing:
        break;
    }
    return QString();
}

std::optional<ItemIdentity> IdentityOf(const QString& path) {
    const std::optional<struct stat> status = StatusOf(path, false);
    return status ? std::optional(IdentityFrom(*status)) : std::nullopt;
}

std::optional<ItemIdentity> TargetIdentityOf(const QString& path) {
    const std::optional<struct stat> status = StatusOf(path, true);
    return status ? std::optional(IdentityFrom(*status)) : std::nullopt;
}

std::optional<QString> ListedNameOf(const QString& folder, const QString& name) {
    const std::optional<ItemIdentity> identity = IdentityOf(folder + name);
    if (!identity)
        return std::nullopt;
    const QStringList entries = EntryNames(folder);
    if (entries.contains(name))
        return name;
    QStringList spellings;
    for (const QString& entry : entries) {
        if (IdentityOf(folder + entry) == identity)
            return entry;
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            spellings.append(entry);
    }
    // The file system numbers each spelling anew: the one entry that differs
    // from the name only in letter case is the item it reaches.
    if (spellings.size() == 1)
        return spellings.first();
    return name;
}

bool SameItem(const QString& first, const QString& second) {
    const std::optional<ItemIdentity> a = IdentityOf(first);
    const std::optional<ItemIdentity> b = IdentityOf(second);
    if (!a || !b)
        return false;
    if (*a == *b)
        return true;
    if (a->device != b->device)
        return false;
    // Only two spellings of one name can reach one item under two numbers.
    const auto [folderA, nameA] = Split(first);
    const auto [folderB, nameB] = Split(second);
    if (nameA.compare(nameB, Qt::CaseInsensitive) != 0 || !SameItem(folderA, folderB))
        return false;
    return ListedNameOf(folderA, nameA) == ListedNameOf(folderB, nameB);
}

bool IsMountPoint(const QString& folder) {
    const std::optional<struct stat> self = StatusOf(folder, true);
    const std::optional<struct stat> parent = StatusOf(WithoutFinalSlash(folder) + "/..", true);
    if (!self || !parent)
        return false;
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
    return status && S_ISREG(status->st_mode) ? qint64(status->st_size) : 0;
}

int NameLimitOf(const QString& folder) {
    const long limit = ::pathconf(NativePath(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(limit) : NAME_MAX;
}

int PathLimit() {
    return PATH_MAX - 1;
}

qsizetype EncodedSize(const QString& path) {
    return NativeName(path).size();
}
