#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Questions about the items of the file system. A link at the end of a path
// is never followed unless a function says so: a link is an item of its own.

enum class ItemKind {
    Missing,
    File, // a regular file
    Folder,
    Link,    // a symbolic link, dangling or not
    Special, // a pipe, socket or device
};

ItemKind KindOf(const QString& path);

// Whether anything holds the path, a dangling link included.
inline bool ItemExists(const QString& path) {
    return KindOf(path) != ItemKind::Missing;
}

// What holds a name, for messages: "файл", "папка", "ссылка" ...
QString KindName(ItemKind kind);

// The file system's identity of an item: its device and inode.
struct ItemIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const ItemIdentity&, const ItemIdentity&) = default;
};

// The item at the path itself; a link is not followed.
std::optional<ItemIdentity> IdentityOf(const QString& path);
// The file the path leads to, through links.
std::optional<ItemIdentity> TargetIdentityOf(const QString& path);

// What the file system says of one path, asked once: the item itself and,
// through a link, the item it leads to (the same as the item when it is none).
struct ItemFacts {
    ItemKind kind = ItemKind::Missing;
    ItemKind targetKind = ItemKind::Missing;
    std::optional<ItemIdentity> identity;
    std::optional<ItemIdentity> targetIdentity;
};
ItemFacts FactsOf(const QString& path);

// The name under which the folder lists the item that `name` reaches: `name`
// itself on most file systems, the listed spelling where the file system
// ignores letter case (a camera card: "n1.jpg" reaches "N1.JPG"). None when
// nothing answers to the name. Some such file systems give each spelling an
// inode number of its own, so the folder's own listing decides.
std::optional<QString> ListedNameOf(const QString& folder, const QString& name);

// Whether two paths reach one item, as the file system sees it. Links are not
// followed, since a rename moves the link itself.
bool SameItem(const QString& first, const QString& second);

// Whether the folder is the root of a mounted file system (a card, a disk).
bool IsMountPoint(const QString& folder);

// Whether this user may add, remove and rename entries of the folder.
bool CanChangeEntries(const QString& folder);

// Whether this user may read the file.
bool CanRead(const QString& path);

// The size in bytes of the file the path leads to; 0 when there is none.
qint64 FileSizeOf(const QString& path);

// The longest file name, in bytes, that the folder's file system takes, and
// the longest path that the system takes.
int NameLimitOf(const QString& folder);
int PathLimit();

// The bytes a name or a path takes on the file system.
qsizetype EncodedSize(const QString& path);
