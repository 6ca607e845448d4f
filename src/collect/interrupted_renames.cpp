#include "collect/interrupted_renames.h"

#include "platform/messages.h"
#include "platform/rename_journal.h"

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

} // namespace

void CompleteInterruptedConversion(const QString& folder) {
    const JournalRecovery recovery = CompleteInterruptedRenames(folder);
    if (!recovery.found)
        return;
    QString text = Interrupted + u' ';
    if (recovery.failure) {
        text += QStringLiteral("Завершить переименования не удалось:\n") +
                FailureText(*recovery.failure);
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
