#include "platform/disk/published_file_list.h"

#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/file_reading.h"
#include "platform/disk/read_file.h"

#include <QList>

namespace {

// A file listed in a record: its plain name in the record's folder and the
// file as it stood there when it was about to take that name. A rename keeps
// the identity, size and modification time, not the status-change time.
struct Listed {
    QString name;
    ItemIdentity identity;
    qint64 size = 0;
    qint64 modifiedNs = 0;
};

// A record is the program's own, small file: anything larger is no list.
constexpr qint64 ListLimit = 64 * 1024;
constexpr int ListedLimit = 512;

std::optional<Listed> ListedNow(const QString& path, const QString& name) {
    if (KindOf(path) != ItemKind::File)
        return std::nullopt;
    const std::optional<ItemIdentity> identity = IdentityOf(path);
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!identity || !stamp)
        return std::nullopt;
    return Listed{name, *identity, stamp->size, stamp->modifiedNs};
}

QByteArray ListLine(const Listed& file) {
    return file.name.toUtf8() + '\t' + QByteArray::number(file.identity.device) + '\t' +
           QByteArray::number(file.identity.inode) + '\t' + QByteArray::number(file.size) + '\t' +
           QByteArray::number(file.modifiedNs) + '\n';
}

// The list a record holds, when it is whole and names only files that this
// program makes in the folder; none otherwise, and nothing is taken from it.
QList<Listed> ListIn(const QString& record, bool (*mayBeListed)(const QString&)) {
    const std::optional<QByteArray> bytes = ReadSmallFile(record, ListLimit);
    if (!bytes || bytes->isEmpty() || !bytes->endsWith('\n'))
        return {};
    const QList<QByteArray> lines = bytes->chopped(1).split('\n');
    if (lines.size() > ListedLimit)
        return {};
    QList<Listed> files;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 5)
            return {};
        Listed file;
        file.name = QString::fromUtf8(fields[0]);
        bool read[4] = {};
        file.identity.device = fields[1].toULongLong(&read[0]);
        file.identity.inode = fields[2].toULongLong(&read[1]);
        file.size = fields[3].toLongLong(&read[2]);
        file.modifiedNs = fields[4].toLongLong(&read[3]);
        const bool plain = !file.name.isEmpty() && file.name.toUtf8() == fields[0] &&
                           !file.name.contains(u'/') && !file.name.contains(u'\\') &&
                           file.name != QStringLiteral(".") && file.name != QStringLiteral("..");
        if (!plain || !read[0] || !read[1] || !read[2] || !read[3] || !mayBeListed(file.name))
            return {};
        files.append(file);
    }
    return files;
}

} // namespace

std::optional<QByteArray> ListLineOf(const QString& fresh, const QString& name) {
    const std::optional<Listed> file = ListedNow(fresh, name);
    return file ? std::optional<QByteArray>(ListLine(*file)) : std::nullopt;
}

void RemoveListedFiles(const QString& base, const QString& list,
                       bool (*mayBeListed)(const QString& name)) {
    for (const Listed& file : ListIn(list, mayBeListed)) {
        const std::optional<Listed> now = ListedNow(base + file.name, file.name);
        if (now && now->identity == file.identity && now->size == file.size &&
            now->modifiedNs == file.modifiedNs)
            static_cast<void>(RemoveFile(base + file.name));
    }
}
