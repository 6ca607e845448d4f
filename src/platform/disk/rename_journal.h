#pragma once

#include "platform/disk/file_failure.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A sequence of renames inside one folder that survives a crash or a power
// cut half-way: the plan is written to a journal in the folder and made
// durable before the first rename, and removed after the last. When the
// folder is met again, the pending renames are completed from the journal.
//
// The plan has two parts. Every new name of the first part is free before the
// run starts and stays its item's name until the second part, so a step of
// it is done exactly when the folder lists its new name. The second part
// moves items on from temporary names of the first into names that the
// first part freed; it begins once the journal says the first part is done,
// and a step of it is done exactly when its temporary name is gone.

struct RenameStep {
    QString from; // names within the folder
    QString to;
    friend bool operator==(const RenameStep&, const RenameStep&) = default;
};

inline const QString RenameJournalName = QStringLiteral(".kadrix-renames");

struct RenamePlan {
    QList<RenameStep> first;
    QList<RenameStep> second;
};

// Runs the steps in order; `done` is told of each completed step. On a
// failure the run stops; the journal stays, and the done steps are known.
[[nodiscard]] FileResult RunJournaledRenames(const QString& folder, const RenamePlan& plan,
                                             const std::function<void(const RenameStep&)>& done);

// What makes a plan read from a journal one that no run of the program makes,
// in words for the user; none for a plan of its own shape.
using PlanCheck = std::function<std::optional<QString>(const RenamePlan&)>;

struct JournalRecovery {
    bool found = false;          // the folder held a journal
    QList<RenameStep> completed; // steps done now, in order
    FileResult failure;          // why the rest could not be done
    // What was found in a journal that is not obeyed at all: nothing moved.
    std::optional<QString> refused;
};

// Completes the renames of an interrupted run in the folder, if any. A
// journal is what the disk says, not a command: it is obeyed only when every
// step renames a regular file of the folder to a plain name in it (no
// separator, no link at either end) and `check` finds the plan of its shape.
JournalRecovery CompleteInterruptedRenames(const QString& folder, const PlanCheck& check);
