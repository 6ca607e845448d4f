#pragma once

#include "generate/build_album.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline const QString Title = QStringLiteral("Лето");
inline const QStringList Pictures = {QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"),
                                     QStringLiteral("ish-bt.gif")};

// A folder "Поездка" inside a temporary folder (made in `base` when given),
// holding the named photos (and their "-m" thumbnails when asked), with the
// album state pointing at them in the given order, as the collection leaves it.
struct SourceFixture {
    SourceFixture(const QStringList& photos, bool thumbnails, bool keep,
                  const QString& base = QString());

    QTemporaryDir root;
    QString parent = root.path() + u'/';
    QString source = parent + QStringLiteral("Поездка/");
};

// The first argument that starts a test program as a build child.
inline const QString BuildChildArgument = QStringLiteral("--build-child");

// A build in a process of its own, with the arguments: the source folder,
// "keep" or "in-place", "thumbnails" or "-", then the photos in album order
// (all of the folder's, as listed, when none are given). Prints the failure's path and operation,
// one per line. Exits 0 after a reported failure, 3 after a build, 4 when a failure came after
// progress was shown.
// With KADRIX_CRASH_AT_PAUSE=N it ends at once at its Nth pause, as a crash
// would (exit code 77); with KADRIX_HOLD_AT_PAUSE=N it prints HoldingLine
// there and waits to be killed.
int RunBuildChild(const QStringList& arguments);
inline const QString HoldingLine = QStringLiteral("holding");

// Builds the folder in place (or, with `keep`, into a new album folder) in a
// child process (this test program, as a build child) that ends just before
// its `crashAt`th rename; true when it ended there. Needs the test to depend on
// kadrix_crash_at_rename. The renames that give a build's pages their names, the start page and one
// page a photo, come before every other rename of an in-place build.
inline int PageRenames(int photos) {
    return photos + 1;
}

bool BuildEndedAtRename(const QString& source, bool thumbnails, const QStringList& order,
                        int crashAt, bool keep = false);

// Photo k and thumbnail k are in the folder as n{k}.jpg and n{k}-m.jpg, and
// under no other name.
void VerifyPhotosUnderNewNames(const QString& folder, const QList<QByteArray>& photos,
                               const QList<QByteArray>& thumbs);

using BuildOutcome = std::optional<BuildProblem>;

// What stopped the build, as the user reads it; empty after a build.
QString ProblemText(const BuildOutcome& outcome);
// The refusal, or the failure, that stopped the build; the test fails when
// the build was not stopped that way.
Refusal RefusalOf(const BuildOutcome& outcome);
FileFailure FailureOf(const BuildOutcome& outcome);
