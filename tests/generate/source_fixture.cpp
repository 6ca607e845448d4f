#include "source_fixture.h"

#include "fixtures.h"
#include "generate/build_album.h"
#include "platform/desktop/pause.h"
#include "platform/disk/file_ops.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <chrono>
#include <thread>

#include <unistd.h>

SourceFixture::SourceFixture(const QStringList& photos, bool thumbnails, bool keep,
                             const QString& base)
    : root(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/kadrix-XXXXXX")
                          : base + QStringLiteral("kadrix-XXXXXX")) {
    // source is derived from parent and parent from root by the member initialisers, so root has
    // to stay declared first.
    QDir().mkpath(source);
    ResetToFreshStart();
    Album.SourceFolder = source;
    Album.AlbumTitle = Title;
    Album.KeepSourceFolder = keep;
    Album.NoThumbnails = !thumbnails;
    Album.PhotoCount = static_cast<qint16>(photos.size());
    for (int k = 1; k <= photos.size(); ++k) {
        const QString name = photos[k - 1];
        // Photo k is made with the number k and its thumbnail with 100 + k, so tests that compare
        // bytes can tell the files apart.
        WriteJpeg(source + name, k);
        Album.ImagePaths[k] = source + name;
        Album.PhotoTitles[k] = name;
        if (thumbnails) {
            // Dropping four characters removes ".jpg" or ".JPG": "Мост.JPG" gets the thumbnail
            // "Мост-m.jpg". Names need an extension of that length.
            const QString thumb = name.chopped(4) + QStringLiteral("-m.jpg");
            WriteJpeg(source + thumb, 100 + k, 8, 6);
            Album.ThumbPaths[k] = source + thumb;
        }
    }
    // A keep build is refused when its album folder is missing. A failed QVERIFY leaves only this
    // constructor, so the test that made the fixture still goes on.
    if (keep)
        QVERIFY(!CreateFolder(source + Title));
}

int RunBuildChild(const QStringList& arguments) {
    const QString source = arguments.value(2);
    ResetToFreshStart();
    Album.SourceFolder = source;
    Album.AlbumTitle = Title;
    Album.KeepSourceFolder = arguments.value(3) == QStringLiteral("keep");
    Album.NoThumbnails = arguments.value(4) != QStringLiteral("thumbnails");
    QStringList photos = arguments.mid(5);
    if (photos.isEmpty())
        photos = QDir(source).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    for (const QString& name : photos) {
        ++Album.PhotoCount;
        Album.ImagePaths[Album.PhotoCount] = source + name;
        Album.ThumbPaths[Album.PhotoCount] = source + name.chopped(4) + QStringLiteral("-m.jpg");
    }
    PlatformRecorder recorder;
    // Ends the process at once at its Nth pause, as a crash would.
    if (const int crashAt = qEnvironmentVariableIntValue("KADRIX_CRASH_AT_PAUSE"); crashAt > 0) {
        SetPauseFunction([crashAt, pauses = 0](int) mutable {
            if (++pauses == crashAt)
                _exit(77);
        });
    }
    // Stops at its Nth pause, says so, and waits there to be killed: a
    // program in the middle of its build.
    if (const int holdAt = qEnvironmentVariableIntValue("KADRIX_HOLD_AT_PAUSE"); holdAt > 0) {
        SetPauseFunction([holdAt, pauses = 0](int) mutable {
            if (++pauses != holdAt)
                return;
            QTextStream(stdout) << HoldingLine << Qt::endl;
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
    }
    const BuildOutcome problem = BuildAlbum(Album);
    if (!problem)
        return 3;
    if (const Refusal* refusal = std::get_if<Refusal>(&*problem))
        QTextStream(stdout) << refusal->item << '\n'
                            << QStringLiteral("Альбом не создан: ") << refusal->problem << '\n';
    else
        QTextStream(stdout) << std::get<FileFailure>(*problem).path << '\n'
                            << std::get<FileFailure>(*problem).operation << '\n';
    return recorder.events.isEmpty() ? 0 : 4;
}

bool BuildEndedAtRename(const QString& source, bool thumbnails, const QStringList& order,
                        int crashAt, bool keep) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       TestProgramFolder() + QStringLiteral("/kadrix_crash_at_rename.so"));
    environment.insert(QStringLiteral("KADRIX_CRASH_AT_RENAME"), QString::number(crashAt));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{BuildChildArgument, source,
                            keep ? QStringLiteral("keep") : QStringLiteral("in-place"),
                            thumbnails ? QStringLiteral("thumbnails") : QStringLiteral("-")} +
                    order);
    return child.waitForFinished(60000) && child.exitCode() == 77;
}

void VerifyPhotosUnderNewNames(const QString& folder, const QList<QByteArray>& photos,
                               const QList<QByteArray>& thumbs) {
    // thumbs is read by the photo's index and must be as long as photos.
    for (int k = 1; k <= photos.size(); ++k) {
        QCOMPARE(ReadBytes(folder + QStringLiteral("n%1.jpg").arg(k)), photos[k - 1]);
        QCOMPARE(ReadBytes(folder + QStringLiteral("n%1-m.jpg").arg(k)), thumbs[k - 1]);
    }
    // The total is what rules out leftovers under other names. Name filters ignore case by
    // default, so a stray ".JPG" counts too.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(),
             photos.size() + thumbs.size());
}

QString ProblemText(const BuildOutcome& outcome) {
    return outcome ? BuildProblemText(*outcome) : QString();
}

Refusal RefusalOf(const BuildOutcome& outcome) {
    // An empty outcome becomes a null pointer first, because an empty optional must not be
    // dereferenced.
    if (const Refusal* refusal = outcome ? std::get_if<Refusal>(&*outcome) : nullptr)
        return *refusal;
    // qFail only records the failure; the empty Refusal lets the caller's next comparisons run.
    // QFAIL would not compile here, since it returns without a value.
    QTest::qFail(qPrintable(QStringLiteral("the build was not refused: ") + ProblemText(outcome)),
                 __FILE__, __LINE__);
    return {};
}

FileFailure FailureOf(const BuildOutcome& outcome) {
    if (const FileFailure* failure = outcome ? std::get_if<FileFailure>(&*outcome) : nullptr)
        return *failure;
    QTest::qFail(qPrintable(QStringLiteral("no file operation failed: ") + ProblemText(outcome)),
                 __FILE__, __LINE__);
    return {};
}
