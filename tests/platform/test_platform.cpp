/*
 * Runs the disk helpers for listing, renaming, copying and folder creation against real files.
 * Each test works in a temporary folder of its own, so no files pass from one to another. The
 * operations return a FileResult that is empty on success, which is why success reads as
 * QVERIFY(!...); on failure it holds the paths and the reason that FailureText turns into the
 * message for the user. Copying takes two steps: CopyPlainFile registers the copy with a
 * PendingFiles, and Publish then puts it under its final name.
 */
#include "fixtures.h"
#include "platform/disk/file_failure.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/fresh_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void listsOrdinaryMatchingFilesByNameWithoutCase() {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        // d.jpeg and e.png fail the pattern; .hidden.jpg fits it but must be left out as hidden.
        for (const char* name : {"b.jpg", "A.JPG", "c.Jpg", "d.jpeg", "e.png", ".hidden.jpg"})
            WriteBytes(root + QString::fromUtf8(name), "x");
        // A folder is not a photo, even when its name fits the pattern.
        QVERIFY(QDir(root).mkdir(QStringLiteral("folder.jpg")));
        QCOMPARE(ListFiles(root, {QStringLiteral("*.jpg")}),
                 QStringList({"A.JPG", "b.jpg", "c.Jpg"}));
    }

    void listsEveryEntryHiddenOnesIncluded() {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(IsEmptyFolder(root));
        QVERIFY(QDir(root).mkdir(QStringLiteral(".album")));
        // One hidden folder is enough to make the parent count as not empty.
        QVERIFY(!IsEmptyFolder(root));
        WriteBytes(root + QStringLiteral("Лето"), "x");
        // The link's target does not exist, so a listing that follows links would miss this entry.
        QVERIFY(QFile::link(QStringLiteral("gone"), root + QStringLiteral("link")));
        QStringList names = EntryNames(root);
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral(".album"), QStringLiteral("link"),
                                     QStringLiteral("Лето")}));
    }

    void renameNeverReplaces_data() {
        QTest::addColumn<bool>("sourceIsFolder");
        QTest::addColumn<bool>("targetIsFolder");
        // A plain POSIX rename would replace the target in the first two rows, the target folder
        // being empty, so these show that RenameItem itself refuses.
        QTest::newRow("file onto file") << false << false;
        QTest::newRow("folder onto folder") << true << true;
        QTest::newRow("folder onto file") << true << false;
        QTest::newRow("file onto folder") << false << true;
    }
    void renameNeverReplaces() {
        QFETCH(bool, sourceIsFolder);
        QFETCH(bool, targetIsFolder);
        QTemporaryDir dir;
        const QString from = dir.path() + QStringLiteral("/from");
        const QString to = dir.path() + QStringLiteral("/to");
        if (sourceIsFolder)
            QVERIFY(QDir().mkdir(from));
        else
            WriteBytes(from, "source");
        if (targetIsFolder)
            QVERIFY(QDir().mkdir(to));
        else
            WriteBytes(to, "target");
        const auto before = Snapshot(dir.path());

        const FileResult failure = RenameItem(from, to);
        QVERIFY(failure);
        QCOMPARE(failure->path, to);
        QVERIFY(!failure->reason.isEmpty());
        // A refused rename leaves both items as they were, the source included.
        QCOMPARE(Snapshot(dir.path()), before);
    }

    void renamesFilesAndFoldersGivenWithFinalSlash() {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(QDir().mkdir(root + QStringLiteral("Trip")));
        WriteBytes(root + QStringLiteral("Trip/a.jpg"), "a");
        QVERIFY(
            !RenameItem(root + QStringLiteral("Trip/a.jpg"), root + QStringLiteral("Trip/n1.jpg")));
        // Both paths end in a slash here. Reading n1.jpg through the new name shows that the
        // contents moved along with the folder.
        QVERIFY(!RenameItem(root + QStringLiteral("Trip/"), root + QStringLiteral("Лето 2026/")));
        QCOMPARE(ReadBytes(root + QStringLiteral("Лето 2026/n1.jpg")), QByteArray("a"));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("Trip")));
    }

    void copyReplacesAndReportsAMissingSource() {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        WriteBytes(root + QStringLiteral("a"), "new bytes");
        // The old content is longer, 17 bytes against 9, so writing over it without truncating
        // would leave a tail.
        WriteBytes(root + QStringLiteral("b"), "old, longer bytes");
        {
            PendingFiles pending;
            QVERIFY(
                !CopyPlainFile(root + QStringLiteral("a"), root + QStringLiteral("b"), pending));
            // The destination changes only when the copy takes its name.
            QCOMPARE(ReadBytes(root + QStringLiteral("b")), QByteArray("old, longer bytes"));
            QVERIFY(!pending.Publish());
        }
        QCOMPARE(ReadBytes(root + QStringLiteral("b")), QByteArray("new bytes"));
        // Hidden entries are listed too, and pending has already been destroyed, so a temporary
        // file left behind by the copy would show up here.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        PendingFiles pending;
        // The missing source is reported by the copy itself, before any Publish.
        const FileResult failure =
            CopyPlainFile(root + QStringLiteral("gone"), root + QStringLiteral("c"), pending);
        QVERIFY(failure);
        QCOMPARE(failure->from, root + QStringLiteral("gone"));
        QCOMPARE(failure->path, root + QStringLiteral("c"));
        QCOMPARE(failure->reason, QStringLiteral("Файл или папка не найдены."));
        QCOMPARE(FailureText(*failure),
                 QStringLiteral("Не удалось скопировать файл %1 в:\n%2\nФайл или папка не найдены.")
                     .arg(QDir::toNativeSeparators(root + QStringLiteral("gone")),
                          QDir::toNativeSeparators(root + QStringLiteral("c"))));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("c")));
    }

    void createFolderRefusesAnExistingItem() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Альбом/");
        QVERIFY(!CreateFolder(path));
        QVERIFY(QFileInfo(path).isDir());
        // Unlike QDir::mkpath, which succeeds on a folder that is already there, a second call
        // must fail.
        const FileResult again = CreateFolder(path);
        QVERIFY(again);
        QVERIFY(FailureText(*again).startsWith(QStringLiteral("Не удалось создать папку:\n")));
    }
};

// These tests need no windows, so they run without a display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
