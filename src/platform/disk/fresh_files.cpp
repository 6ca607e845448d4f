#include "platform/disk/fresh_files.h"

#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/folder_sync.h"
#include "platform/disk/published_file_list.h"
#include "platform/disk/written_files.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString MarkStart = QStringLiteral(".kadrix-");
const QString RecordStart = QStringLiteral(".kadrix-writing-");

// Sixteen hexadecimal digits, new for every run: no two runs, and no file a
// person names, share it.
const QString& Mark() {
    static const QString mark =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    return mark;
}

QString FolderOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString AsFolder(const QString& folder) {
    return WithoutFinalSlash(folder) + u'/';
}

// The fresh files of this run in each folder; the record is there while any are.
struct FolderRecord {
    int users = 0;
    bool made = false;
};

QHash<QString, FolderRecord> Records;

void Release(const QString& folder) {
    const auto record = Records.find(folder);
    if (record == Records.end() || --record->users > 0)
        return;
    // A record that a power cut brings back only leads the next run to
    // files that are gone: its removal need not wait for the disk.
    if (record->made)
        static_cast<void>(RemoveFile(folder + RecordStart + Mark()));
    Records.erase(record);
}

// The record of the folder lists the files about to take their names there,
// on the disk before the first of them does.
FileResult ListInRecords(const QList<QString>& fresh, const QList<QString>& paths) {
    QHash<QString, QByteArray> lists;
    QStringList folders;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const QString folder = FolderOf(paths[i]);
        const auto record = Records.constFind(folder);
        if (record == Records.cend() || !record->made || FolderOf(fresh[i]) != folder)
            continue;
        const std::optional<QByteArray> line = ListLineOf(fresh[i], paths[i].mid(folder.size()));
        if (!line)
            continue;
        if (!lists.contains(folder))
            folders.append(folder);
        lists[folder] += *line;
    }
    for (const QString& folder : folders) {
        if (FileResult failure = WriteFileDurably(
                folder + RecordStart + Mark(), lists.value(folder),
                QStringLiteral("Не удалось записать в папку список файлов альбома")))
            return FileFailure{failure->operation, folder, failure->reason};
    }
    return std::nullopt;
}

} // namespace

QString FreshPathFor(const QString& path, int attempt) {
    QString fresh = path + MarkStart + Mark();
    if (attempt > 0)
        fresh += u'-' + QString::number(attempt);
    return fresh;
}

FileResult BeginFreshFile(const QString& folder) {
    FolderRecord& record = Records[folder];
    ++record.users;
    if (record.made)
        return std::nullopt;
    // Made before the fresh files, in the same folder: the folder's entries
    // reach the disk in the order they were made, and every wait that puts
    // a fresh file's entry on the disk puts the record's there too. A name
    // that is taken already is no record of this run's.
    if (FileResult failure = CreateNewFile(folder + RecordStart + Mark())) {
        Release(folder);
        return FileFailure{QStringLiteral("Не удалось начать запись файлов в папку"), folder,
                           failure->reason};
    }
    record.made = true;
    return std::nullopt;
}

void FreshFileGone(const QString& fresh) {
    Release(FolderOf(fresh));
}

void RemoveFreshFile(const QString& fresh) {
    static_cast<void>(RemoveFile(fresh));
    FreshFileGone(fresh);
}

void RemoveLeftFreshFiles(const QString& folder, bool (*mayBeListed)(const QString& name)) {
    const QString base = AsFolder(folder);
    static const QRegularExpression record(QStringLiteral("^\\.kadrix-writing-([0-9a-f]{16})$"));
    static const QRegularExpression fresh(QStringLiteral("^.+\\.kadrix-([0-9a-f]{16})(-[0-9]+)?$"));
    const QStringList names = EntryNames(base);
    // The marks of the records first, then one look at every name: a folder
    // of thousands of records costs what its listing costs.
    QSet<QString> marks;
    QStringList records;
    for (const QString& name : names) {
        const QRegularExpressionMatch found = record.match(name);
        if (!found.hasMatch() || KindOf(base + name) != ItemKind::File)
            continue;
        const QString mark = found.captured(1);
        if (mark == Mark() && Records.contains(base))
            continue;
        marks.insert(mark);
        records.append(name);
    }
    if (marks.isEmpty())
        return;
    for (const QString& name : names) {
        const QRegularExpressionMatch found = fresh.match(name);
        if (found.hasMatch() && marks.contains(found.captured(1)) &&
            KindOf(base + name) == ItemKind::File)
            static_cast<void>(RemoveFile(base + name));
    }
    for (const QString& name : records) {
        RemoveListedFiles(base, base + name, mayBeListed);
        static_cast<void>(RemoveFile(base + name));
    }
}

PendingFiles::~PendingFiles() {
    for (const Pending& file : pending_)
        RemoveFreshFile(file.fresh);
}

void PendingFiles::Add(const QString& fresh, const QString& path) {
    pending_.append({fresh, path});
}

QString PendingFiles::FreshOf(const QString& path) const {
    for (const Pending& file : pending_) {
        if (file.path == path)
            return file.fresh;
    }
    return path;
}

QString PendingFiles::PathOf(const QString& fresh) const {
    for (const Pending& file : pending_) {
        if (file.fresh == fresh)
            return file.path;
    }
    return fresh;
}

FileResult PendingFiles::Publish(OnStop published) {
    if (FileResult failure = MakeWrittenFilesDurable())
        return failure;
    if (published == OnStop::Removed) {
        QList<QString> fresh;
        QList<QString> paths;
        for (const Pending& file : pending_) {
            fresh.append(file.fresh);
            paths.append(file.path);
        }
        if (FileResult failure = ListInRecords(fresh, paths))
            return failure;
    }
    QStringList folders;
    while (!pending_.isEmpty()) {
        const Pending file = pending_.first();
        if (FileResult failure = PutInPlace(file.fresh, file.path))
            return failure;
        pending_.removeFirst();
        if (!folders.contains(FolderOf(file.path)))
            folders.append(FolderOf(file.path));
    }
    for (const QString& folder : folders) {
        if (FileResult failure = SyncFolder(folder))
            return failure;
    }
    return std::nullopt;
}
