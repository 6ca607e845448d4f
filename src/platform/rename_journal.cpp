/*
 * Runs a list of renames in one folder so that an interrupted run can be finished later. The whole
 * plan goes to a journal before the first rename, and a failure on the way leaves that journal in
 * place. Recovery reads the plan back, compares it with the folder's listing to tell done steps
 * from pending ones, and performs the pending ones in order. Names are appended directly to the
 * folder path, so it must end in '/'.
 */
#include "platform/rename_journal.h"

#include "platform/file_items.h"
#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

const QString Format = QStringLiteral("kadrix-renames-1");

QByteArray JournalBytes(const QList<RenameStep>& steps) {
    QJsonArray list;
    for (const RenameStep& step : steps)
        list.append(QJsonArray{step.from, step.to});
    return QJsonDocument(
               QJsonObject{{QStringLiteral("format"), Format}, {QStringLiteral("renames"), list}})
        .toJson(QJsonDocument::Compact);
}

// No value when the file cannot be opened or its format mark differs; broken JSON parses to an
// empty object and so fails the mark too.
std::optional<QList<RenameStep>> ReadJournal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("format")).toString() != Format)
        return std::nullopt;
    QList<RenameStep> steps;
    for (const QJsonValue& value : root.value(QStringLiteral("renames")).toArray()) {
        const QJsonArray pair = value.toArray();
        steps.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return steps;
}

QSet<QString> ListedNames(const QString& folder) {
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    return QSet<QString>(names.cbegin(), names.cend());
}

// A step is done when its new name is listed, or, for a temporary name, when
// the item has already gone on from it to its last name.
bool IsDone(const QList<RenameStep>& steps, qsizetype index, const QSet<QString>& listed) {
    const QString& name = steps[index].to;
    if (listed.contains(name))
        return true;
    // After a to t and t to b, only b is listed: step 0 finds t as the source of step 1 and is
    // done because step 1 is. Only later steps are searched, so the recursion ends.
    for (qsizetype later = index + 1; later < steps.size(); ++later) {
        if (steps[later].from == name)
            return IsDone(steps, later, listed);
    }
    return false;
}

} // namespace

FileResult RunJournaledRenames(const QString& folder, const QList<RenameStep>& steps,
                               const std::function<void(const RenameStep&)>& done) {
    if (steps.isEmpty())
        return std::nullopt;
    const QString journal = folder + RenameJournalName;
    // If this fails, nothing has been renamed yet.
    if (FileResult failure = WriteFileDurably(journal, JournalBytes(steps)))
        return failure;
    for (const RenameStep& step : steps) {
        if (FileResult failure = RenameItem(folder + step.from, folder + step.to))
            return failure;
        done(step);
    }
    return RemoveFileDurably(journal);
}

JournalRecovery CompleteInterruptedRenames(const QString& folder) {
    JournalRecovery recovery;
    const QString journal = folder + RenameJournalName;
    if (!ItemExists(journal))
        return recovery;
    recovery.found = true;
    const std::optional<QList<RenameStep>> steps = ReadJournal(journal);
    if (!steps) {
        recovery.failure = FileFailure{QStringLiteral("Не удалось прочитать список переименований"),
                                       journal, QStringLiteral("Файл повреждён.")};
        return recovery;
    }
    // Read once, then updated after each rename below, so later steps are judged by the folder's
    // new state.
    QSet<QString> listed = ListedNames(folder);
    for (qsizetype index = 0; index < steps->size(); ++index) {
        const RenameStep& step = steps->at(index);
        // With a to t and t to b interrupted after the first rename, t is listed: step 0 is
        // skipped and step 1 runs.
        if (IsDone(*steps, index, listed))
            continue;
        if (!listed.contains(step.from)) {
            recovery.failure =
                FileFailure{QStringLiteral("Не найдена фотография для переименования"),
                            folder + step.from, QStringLiteral("Файл удалён или переименован.")};
            return recovery;
        }
        // Returning here keeps the journal, so a later call can take up the remaining steps; those
        // done so far stay in `completed`.
        if (FileResult failure = RenameItem(folder + step.from, folder + step.to)) {
            recovery.failure = failure;
            return recovery;
        }
        listed.remove(step.from);
        listed.insert(step.to);
        recovery.completed.append(step);
    }
    recovery.failure = RemoveFileDurably(journal);
    return recovery;
}
