#include "collect/album_folder.h"
#include "collect/source_folder.h"
#include "fixtures.h"
#include "format/album_file_names.h"
#include "generate/build_album.h"
#include "platform/disk/file_items.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/read_file.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// What the files beside an album, a build stopped half-way and a build
// still under way in another program mean for the next build: the user's
// files stay as they are, what the program itself left goes, and one
// program at a time builds an album.
namespace {

const QStringList Order = {QStringLiteral("c.jpg"), QStringLiteral("a.jpg"),
                           QStringLiteral("b.jpg")};
const QByteArray UsersBytes = "the user's own";

// A build of the fixture's folder in a child process (this test program)
// with one variable of RunBuildChild set to `pause`.
void StartBuildChild(QProcess& child, const QString& source, bool keep, const QString& variable,
                     int pause) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, QString::number(pause));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{BuildChildArgument, source,
                            keep ? QStringLiteral("keep") : QStringLiteral("in-place"),
                            QStringLiteral("-")} +
                    Order);
}

// The entries of the folder that the program writes while it builds.
QStringList ProgramsLeftovers(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(QStringLiteral(".kadrix-"));
}

// The album of the three photos is whole in the folder, beside `others`.
void VerifyAlbum(const QString& folder, const QStringList& others) {
    QStringList expected = AlbumFileNames(3, false) + others;
    expected.sort();
    QStringList found = Snapshot(folder).keys();
    found.sort();
    QCOMPARE(found, expected);
}

QString FolderOfAlbum(const SourceFixture& fixture, bool keep) {
    return keep ? fixture.source + Title + u'/' : fixture.source;
}

} // namespace

class TestStoppedBuilds : public QObject {
    Q_OBJECT

private slots:
    // Files of the user's beside the album, named as the program's own
    // temporary files once were or as they are now: a build in place writes
    // its pages, journal and pictures beside them under other names, and
    // leaves every one as it was.
    void aUsersFilesBesideTheAlbumStayAsTheyAre_data() {
        QTest::addColumn<QString>("name");
        // 0: the name itself; n: the first n names the program would write
        // for it, were they free.
        QTest::addColumn<int>("taken");
        QTest::newRow("start.htm.new") << "start.htm.new" << 0;
        QTest::newRow("n1.htm.new") << "n1.htm.new" << 0;
        QTest::newRow("the journal's old name") << ".kadrix-renames.new" << 0;
        QTest::newRow("a page's first name") << "start.htm" << 1;
        QTest::newRow("a photo page's first two names") << "n2.htm" << 2;
        QTest::newRow("the journal's first name") << ".kadrix-renames" << 1;
        QTest::newRow("a button picture's first name") << "back-bt.gif" << 1;
    }
    void aUsersFilesBesideTheAlbumStayAsTheyAre() {
        QFETCH(QString, name);
        QFETCH(int, taken);
        SourceFixture fixture(Order, false, false);
        QStringList held = {name};
        if (taken > 0) {
            held.clear();
            for (int attempt = 0; attempt < taken; ++attempt)
                held.append(
                    FreshPathFor(fixture.source + name, attempt).mid(fixture.source.size()));
        }
        for (const QString& file : held)
            WriteBytes(fixture.source + file, UsersBytes);
        PlatformRecorder recorder;

        const BuildOutcome outcome = BuildAlbum(Album);

        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
        for (const QString& file : held)
            QCOMPARE(ReadBytes(Album.AlbumFolder + file), UsersBytes);
        VerifyAlbum(Album.AlbumFolder, held);
    }

    // A build killed half-way leaves its own files under names of its own;
    // the next build, in place or at «Подготовить» and «Создать» with the same
    // title, removes exactly those and makes the album. A file of the user's
    // beside them stays.
    void theNextBuildRemovesWhatAStoppedOneLeft_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("crashAt");
        // Keep mode: three copies, the start page's three entries, three
        // photo pages; in place the pages alone.
        QTest::newRow("keep mode, among the copies") << true << 2;
        QTest::newRow("keep mode, in a photo page") << true << 8;
        QTest::newRow("in place, in the start page") << false << 2;
        QTest::newRow("in place, in a photo page") << false << 5;
    }
    void theNextBuildRemovesWhatAStoppedOneLeft() {
        QFETCH(bool, keep);
        QFETCH(int, crashAt);
        SourceFixture fixture(Order, false, keep);
        const QString album = FolderOfAlbum(fixture, keep);
        // In place the album is the user's folder, which may hold anything.
        const QStringList users =
            keep ? QStringList() : QStringList{QStringLiteral("start.htm.new")};
        for (const QString& file : users)
            WriteBytes(album + file, UsersBytes);
        QProcess child;
        StartBuildChild(child, fixture.source, keep, QStringLiteral("KADRIX_CRASH_AT_PAUSE"),
                        crashAt);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 77);
        QVERIFY(!ProgramsLeftovers(album).isEmpty());
        PlatformRecorder recorder;

        if (keep)
            QCOMPARE(PrepareAlbumFolder(Album), PrepareOutcome::Prepared);
        const BuildOutcome outcome = BuildAlbum(Album);

        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(ProgramsLeftovers(Album.AlbumFolder), QStringList());
        for (const QString& file : users)
            QCOMPARE(ReadBytes(Album.AlbumFolder + file), UsersBytes);
        VerifyAlbum(Album.AlbumFolder, users);
    }

    // A keep-mode build killed while its files take their names leaves some
    // under the album's names: the next «Подготовить» with that title removes
    // them with the rest, and the album is made.
    void aBuildStoppedAmongItsRenamesIsCleared_data() {
        QTest::addColumn<int>("crashAt");
        // The record's list takes its name first, then the ten files.
        QTest::newRow("the list") << 1;
        QTest::newRow("the first file") << 2;
        QTest::newRow("halfway") << 6;
        QTest::newRow("the last file") << 11;
    }
    void aBuildStoppedAmongItsRenamesIsCleared() {
#ifdef Q_OS_WIN
        QSKIP("The crash at a rename is preloaded into the child on Linux alone.");
#endif
        QFETCH(int, crashAt);
        SourceFixture fixture(Order, false, true);
        const QString album = FolderOfAlbum(fixture, true);
        QVERIFY(BuildEndedAtRename(fixture.source, false, Order, crashAt, true));
        QVERIFY(!ProgramsLeftovers(album).isEmpty());
        if (crashAt > 2)
            QVERIFY(QFileInfo::exists(album + PhotoFileName(1)));
        PlatformRecorder recorder;

        QCOMPARE(PrepareAlbumFolder(Album), PrepareOutcome::Prepared);
        const BuildOutcome outcome = BuildAlbum(Album);

        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(ProgramsLeftovers(Album.AlbumFolder), QStringList());
        VerifyAlbum(Album.AlbumFolder, {});
    }

    // A record of a dead run that lists a file of the user's (as it is, or
    // by a name outside the folder) is no order to remove it: the file stays
    // and «Подготовить» refuses the folder as an album that exists.
    void aRecordListingAUsersFileLeavesItAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asItIs");
        QTest::newRow("an album name, changed since") << "n1.jpg" << false;
        QTest::newRow("a name the program never makes") << "заметки.txt" << true;
        QTest::newRow("a name outside the folder") << "../заметки.txt" << true;
    }
    void aRecordListingAUsersFileLeavesItAlone() {
        QFETCH(QString, name);
        QFETCH(bool, asItIs);
        SourceFixture fixture(Order, false, true);
        const QString album = FolderOfAlbum(fixture, true);
        QVERIFY(QDir().mkpath(album));
        const QString file = QFileInfo(album + name).absoluteFilePath();
        WriteBytes(file, UsersBytes);
        const ItemIdentity identity = *IdentityOf(file);
        const QByteArray line = name.toUtf8() + '\t' + QByteArray::number(identity.device) + '\t' +
                                QByteArray::number(identity.inode) + '\t' +
                                QByteArray::number(UsersBytes.size() + (asItIs ? 0 : 1)) + '\t' +
                                QByteArray::number(StampOf(file)->modifiedNs) + '\n';
        WriteBytes(album + QStringLiteral(".kadrix-writing-0123456789abcdef"), line);
        PlatformRecorder recorder;

        QCOMPARE(PrepareAlbumFolder(Album),
                 name.contains(u'/') ? PrepareOutcome::Prepared : PrepareOutcome::Refused);

        QCOMPARE(ReadBytes(file), UsersBytes);
        QCOMPARE(ProgramsLeftovers(album), QStringList());
    }

    // A folder of a stopped keep-mode build that the user has put a file
    // into since is no longer the program's alone: «Подготовить» refuses it
    // as an album that exists, and the user's file stays.
    void aStoppedBuildsFolderWithAUsersFileIsNotTaken() {
        SourceFixture fixture(Order, false, true);
        const QString album = FolderOfAlbum(fixture, true);
        QProcess child;
        StartBuildChild(child, fixture.source, true, QStringLiteral("KADRIX_CRASH_AT_PAUSE"), 5);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 77);
        WriteBytes(album + QStringLiteral("заметки.txt"), UsersBytes);
        PlatformRecorder recorder;

        QCOMPARE(PrepareAlbumFolder(Album), PrepareOutcome::Refused);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("уже существует")),
                 qPrintable(recorder.messages[0].text));
        QCOMPARE(ReadBytes(album + QStringLiteral("заметки.txt")), UsersBytes);
    }

    // Two programs make one album at the same moment: the one that began
    // builds, the other is told by the folder's name that another program
    // is making this album, and changes nothing. Once the first is gone,
    // however it ended, the lock is gone with it.
    void oneProgramBuildsAndTheOtherIsTold_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keep mode, «Создать» in both") << true;
        QTest::newRow("an album rebuilt in place by both") << false;
    }
    void oneProgramBuildsAndTheOtherIsTold() {
        QFETCH(bool, keep);
        SourceFixture fixture(Order, false, keep);
        const QString album = FolderOfAlbum(fixture, keep);
        QProcess child;
        StartBuildChild(child, fixture.source, keep, QStringLiteral("KADRIX_HOLD_AT_PAUSE"), 2);
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine().trimmed(), HoldingLine.toUtf8());
        const auto before = Snapshot(fixture.root.path());
        PlatformRecorder recorder;

        const Refusal refusal = RefusalOf(BuildAlbum(Album));
        const PrepareOutcome prepared = keep ? PrepareAlbumFolder(Album) : PrepareOutcome::Refused;

        QCOMPARE(refusal.problem, QStringLiteral("этот альбом сейчас создаёт другая программа"));
        QCOMPARE(refusal.item, album);
        QCOMPARE(prepared, PrepareOutcome::Refused);
        if (keep)
            QCOMPARE(recorder.messageTexts(),
                     QStringList{QStringLiteral("Этот альбом сейчас создаёт другая программа:\n") +
                                 QDir::toNativeSeparators(album) +
                                 QStringLiteral("\nДождитесь, пока она закончит, и попробуйте "
                                                "снова.")});
        QCOMPARE(Snapshot(fixture.root.path()), before);

        child.kill();
        QVERIFY(child.waitForFinished(60000));
        recorder.messages.clear();
        const BuildOutcome outcome = BuildAlbum(Album);

        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
        QCOMPARE(ProgramsLeftovers(Album.AlbumFolder), QStringList());
        VerifyAlbum(Album.AlbumFolder, {});
    }

    // A rename journal in a folder that another program is converting now
    // is that program's: choosing the folder leaves it alone. Once the other
    // program is gone, the journal is one of a stopped conversion.
    void aConversionUnderWayInAnotherProgramIsLeftToIt() {
        SourceFixture fixture(Order, false, false);
        QProcess child;
        StartBuildChild(child, fixture.source, false, QStringLiteral("KADRIX_HOLD_AT_PAUSE"), 1);
        QVERIFY(child.waitForReadyRead(60000));
        const QString journal = fixture.source + RenameJournalName;
        WriteBytes(journal, "{}");
        PlatformRecorder recorder;

        FolderChange(Album, fixture.source);

        QCOMPARE(recorder.messages.size(), 0);
        QCOMPARE(ReadBytes(journal), QByteArray("{}"));

        child.kill();
        QVERIFY(child.waitForFinished(60000));
        FolderChange(Album, fixture.source);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("повреждён")),
                 qPrintable(recorder.messages[0].text));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == BuildChildArgument)
        return RunBuildChild(app.arguments());
    TestStoppedBuilds test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_stopped_builds.moc"
