#pragma once

#include "platform/file_failure.h"

#include <QList>
#include <QString>

#include <functional>

// A sequence of renames inside one folder that survives a crash or a power
// cut half-way: the plan is written to a journal in the folder and made
// durable before the first rename, and removed after the last. When the
// folder is met again, the pending renames are completed from the journal.
//
// Each step's new name must be free when its turn comes and must stay the
// item's name for the rest of the plan (a temporary name only until its own
// step), so a step is done exactly when the folder lists its new name.

struct RenameStep {
    QString from; // names within the folder
    QString to;
    friend bool operator==(const RenameStep&, const RenameStep&) = default;
};

inline const QString RenameJournalName = QStringLiteral(".kadrix-renames");

// Runs the steps in order; `done` is told of each completed step. On a
// failure the run stops; the journal stays, and the done steps are known.
[[nodiscard]] FileResult RunJournaledRenames(const QString& folder, const QList<RenameStep>& steps,
                                             const std::function<void(const RenameStep&)>& done);

struct JournalRecovery {
    bool found = false;          // the folder held a journal
    QList<RenameStep> completed; // steps done now, in order
    FileResult failure;          // why the rest could not be done
};

// Completes the renames of an interrupted run in the folder, if any.
JournalRecovery CompleteInterruptedRenames(const QString& folder);
