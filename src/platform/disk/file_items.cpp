#include "platform/disk/file_items.h"

#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_paths.h"

namespace {

// The folder that holds an item and the item's name in it.
std::pair<QString, QString> Split(const QString& path) {
    const QString item = WithoutFinalSlash(path);
    const qsizetype slash = item.lastIndexOf(u'/');
    return {item.left(slash + 1), item.mid(slash + 1)};
}

} // namespace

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
