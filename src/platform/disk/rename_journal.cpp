#include "platform/disk/rename_journal.h"

#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_sync.h"
#include "platform/disk/read_file.h"
#include "platform/disk/written_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const QString Format = QStringLiteral("kadrix-renames-2");

QJsonArray StepList(const QList<RenameStep>& steps) {
    QJsonArray list;
    for (const RenameStep& step : steps)
        list.append(QJsonArray{step.from, step.to});
    return list;
}

// None when the value is not a list of pairs of names.
std::optional<QList<RenameStep>> StepsOf(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QList<RenameStep> steps;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonArray pair = item.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return std::nullopt;
        steps.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return steps;
}

QByteArray JournalBytes(const RenamePlan& plan, int part) {
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), Format},
                                     {QStringLiteral("part"), part},
                                     {QStringLiteral("first"), StepList(plan.first)},
                                     {QStringLiteral("second"), StepList(plan.second)}})
        .toJson(QJsonDocument::Compact)
        // The reader drops a U+FEFF that begins a string, so a name that
        // begins with one would come back as another name: it is escaped.
        .replace("\xEF\xBB\xBF", "\\ufeff");
}

struct Journal {
    RenamePlan plan;
    int part = 1;
};

std::optional<Journal> ReadJournal(const QString& path) {
    QFile file;
    if (!OpenForReading(path, file))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("format")).toString() != Format)
        return std::nullopt;
    const std::optional<QList<RenameStep>> first = StepsOf(root.value(QStringLiteral("first")));
    const std::optional<QList<RenameStep>> second = StepsOf(root.value(QStringLiteral("second")));
    const int part = root.value(QStringLiteral("part")).toInt(0);
    if (!first || !second || (part != 1 && part != 2))
        return std::nullopt;
    return Journal{{*first, *second}, part};
}

// A name of an entry of the folder itself: nothing that leads elsewhere.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != u'.' && name != QLatin1String("..") && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// Why the journal's steps reach beyond the regular files of the folder.
std::optional<QString> StepProblem(const QString& folder, const RenamePlan& plan) {
    for (const QList<RenameStep>* part : {&plan.first, &plan.second}) {
        for (const RenameStep& step : *part) {
            for (const QString& name : {step.from, step.to}) {
                if (!IsPlainName(name))
                    return QStringLiteral("шаг «%1» → «%2» ведёт за пределы папки")
                        .arg(step.from, step.to);
                const ItemKind kind = KindOf(folder + name);
                if (kind != ItemKind::Missing && kind != ItemKind::File)
                    return QStringLiteral("«%1» в этой папке - %2, а программа переименовывает "
                                          "только обычные файлы")
                        .arg(name, KindName(kind));
            }
        }
    }
    return std::nullopt;
}

QSet<QString> ListedNames(const QString& folder) {
    const QStringList names = EntryNames(folder);
    return QSet<QString>(names.cbegin(), names.cend());
}

using StepDone = std::function<void(const RenameStep&)>;

[[nodiscard]] FileResult Rename(const QString& folder, const RenameStep& step,
                                const StepDone& done) {
    if (FileResult failure = RenameItem(folder + step.from, folder + step.to))
        return failure;
    done(step);
    return std::nullopt;
}

// A failure says in words what was written: the journal is no file of the user's.
[[nodiscard]] FileResult WriteJournal(const QString& folder, const QByteArray& bytes,
                                      Existing existing) {
    FileResult failure =
        WriteFileDurably(folder + RenameJournalName, bytes,
                         QStringLiteral("Не удалось записать в папку список переименований "
                                        "фотографий"),
                         existing);
    if (failure)
        failure->path = folder;
    return failure;
}

// The second part begins only once the first is on the disk, and the
// journal says so.
[[nodiscard]] FileResult BeginSecondPart(const QString& folder, const RenamePlan& plan) {
    if (FileResult failure = SyncFolder(folder))
        return failure;
    return WriteJournal(folder, JournalBytes(plan, 2), Existing::Replace);
}

[[nodiscard]] FileResult RunSecondPart(const QString& folder, const RenamePlan& plan,
                                       const StepDone& done) {
    for (const RenameStep& step : plan.second) {
        if (FileResult failure = Rename(folder, step, done))
            return failure;
    }
    // A journal that a power cut brings back has every step done: the next
    // visit only removes it again, so its removal need not wait for the disk.
    return RemoveFile(folder + RenameJournalName);
}

FileFailure Missing(const QString& path) {
    return {QStringLiteral("Не найдена фотография для переименования"), path,
            QStringLiteral("Файл удалён или переименован.")};
}

} // namespace

FileResult RunJournaledRenames(const QString& folder, const RenamePlan& plan,
                               const StepDone& done) {
    if (plan.first.isEmpty() && plan.second.isEmpty())
        return std::nullopt;
    // Another program's journal is never replaced, one conversion at a time;
    // this program's own, left by a run that failed, is.
    const QString journal = folder + RenameJournalName;
    const Existing existing = IsAsThisProgramLeftIt(journal) ? Existing::Replace : Existing::Keep;
    if (FileResult failure = WriteJournal(folder, JournalBytes(plan, 1), existing))
        return failure;
    for (const RenameStep& step : plan.first) {
        if (FileResult failure = Rename(folder, step, done))
            return failure;
    }
    if (!plan.second.isEmpty()) {
        if (FileResult failure = BeginSecondPart(folder, plan))
            return failure;
    }
    return RunSecondPart(folder, plan, done);
}

JournalRecovery CompleteInterruptedRenames(const QString& folder, const PlanCheck& check) {
    JournalRecovery recovery;
    const QString journal = folder + RenameJournalName;
    const ItemKind journalKind = KindOf(journal);
    if (journalKind == ItemKind::Missing)
        return recovery;
    recovery.found = true;
    if (journalKind != ItemKind::File) {
        recovery.refused =
            QStringLiteral("сам список - %1, а не обычный файл").arg(KindName(journalKind));
        return recovery;
    }
    const std::optional<Journal> read = ReadJournal(journal);
    if (!read) {
        recovery.failure = FileFailure{QStringLiteral("Не удалось прочитать список переименований"),
                                       journal, QStringLiteral("Файл повреждён.")};
        return recovery;
    }
    if ((recovery.refused = StepProblem(folder, read->plan)) ||
        (recovery.refused = check(read->plan)))
        return recovery;
    const StepDone completed = [&](const RenameStep& step) { recovery.completed.append(step); };
    const QSet<QString> listed = ListedNames(folder);
    if (read->part == 1) {
        for (const RenameStep& step : read->plan.first) {
            // A new name of this part was free when the plan was made; an item
            // under both names means another file has taken the new one since.
            if (listed.contains(step.to) && !listed.contains(step.from))
                continue;
            if (!listed.contains(step.from)) {
                recovery.failure = Missing(folder + step.from);
                return recovery;
            }
            if ((recovery.failure = Rename(folder, step, completed)))
                return recovery;
        }
        if (!read->plan.second.isEmpty() &&
            (recovery.failure = BeginSecondPart(folder, read->plan)))
            return recovery;
    }
    for (const RenameStep& step : read->plan.second) {
        if (!listed.contains(step.from) && read->part == 2) {
            if (!listed.contains(step.to)) {
                recovery.failure = Missing(folder + step.to);
                return recovery;
            }
            continue;
        }
        if ((recovery.failure = Rename(folder, step, completed)))
            return recovery;
    }
    recovery.failure = RemoveFile(journal);
    return recovery;
}
