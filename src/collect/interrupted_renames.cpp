/*
 * Finishes the photo renames that a stopped in-place conversion left pending in a folder, and
 * tells the user how that ended. The folder's lock is tried first, then CompleteInterruptedRenames
 * works through the journal, with ForeignRenamePlanProblem to judge its plan, and the result
 * becomes a single message. Nothing is shown when another program holds the lock or no journal is
 * found.
 */
#include "collect/interrupted_renames.h"

#include "generate/photo_renames.h"
#include "platform/desktop/messages.h"
#include "platform/disk/folder_lock.h"
#include "platform/disk/rename_journal.h"

#include <QDir>

#include <algorithm>

namespace {

const QString Interrupted =
    QStringLiteral("В этой папке прошлое превращение в альбом было прервано (сбой программы или "
                   "отключение питания) во время переименования фотографий.");

// Each photo's way from its old name to its new one, past any temporary name.
QStringList Journeys(const QList<RenameStep>& steps) {
    QStringList lines;
    QList<RenameStep> journeys;
    for (const RenameStep& step : steps) {
        // The steps a.jpg → t and t → n1.jpg become the one line a.jpg → n1.jpg: the second starts
        // where the first journey ended and moves its end on. This needs the steps in the order
        // they were carried out; reversed, they would stay two lines.
        auto earlier = std::find_if(journeys.begin(), journeys.end(),
                                    [&](const RenameStep& j) { return j.to == step.from; });
        if (earlier != journeys.end())
            earlier->to = step.to;
        else
            journeys.append(step);
    }
    for (const RenameStep& journey : journeys)
        lines.append(journey.from + QStringLiteral(" → ") + journey.to);
    return lines;
}

// A journal that no run of the program writes is not obeyed at all.
QString RefusedText(const QString& folder, const QString& found) {
    return QStringLiteral("Список переименований фотографий в этой папке не выполнен: программа "
                          "такого списка не составляет (%1). По нему ничего не сделано, ни один "
                          "файл не переименован. Проверьте файлы папки и удалите этот список:\n%2")
        .arg(found, QDir::toNativeSeparators(folder + RenameJournalName));
}

} // namespace

void CompleteInterruptedConversion(const QString& folder) {
    // A conversion that another program is carrying out now is no
    // interrupted one: its renames are its own.
    FolderLock lock;
    if (lock.Take(folder) == FolderLock::Outcome::HeldByAnother)
        return;
    const JournalRecovery recovery = CompleteInterruptedRenames(folder, ForeignRenamePlanProblem);
    if (!recovery.found)
        return;
    // Handled before the other results, since its text says that no file was renamed.
    if (recovery.refused) {
        ShowMessage(RefusedText(folder, *recovery.refused));
        return;
    }
    QString text = Interrupted + u' ';
    if (recovery.failure) {
        text += QStringLiteral("Завершить переименования не удалось:\n") +
                FailureText(*recovery.failure);
        // A failure can come after some renames succeeded, and those files keep their new names,
        // so they are listed too.
        if (!recovery.completed.isEmpty())
            text += QStringLiteral("\n\nСделано:\n") + Journeys(recovery.completed).join(u'\n');
    } else if (recovery.completed.isEmpty()) {
        text += QStringLiteral("Все фотографии уже носили новые имена; оставшийся список "
                               "переименований удалён.");
    } else {
        text += QStringLiteral("Программа завершила переименования:\n") +
                Journeys(recovery.completed).join(u'\n');
    }
    ShowMessage(text);
}
