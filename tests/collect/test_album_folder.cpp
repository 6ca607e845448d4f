/*
 * Checks how PrepareAlbumFolder accepts or refuses an album title, both when the album gets its
 * own folder inside the source (keep mode) and when the source folder itself is used (in place). A
 * test builds a real folder tree, lets CollectAndPrepare walk the global Album through collection
 * and preparation, then looks at the outcome, the recorded messages and the tree. Snapshots taken
 * before and after show that a refusal leaves the disk as it was. Two tests drive the steps
 * themselves, because they need a state between them that the helper cannot give.
 */
#include "camera_card.h"
#include "collect/album_folder.h"
#include "collect/source_folder.h"
#include "collect_fixture.h"
#include "expected_messages.h"
#include "fixtures.h"
#include "platform_recorder.h"
#include "small_disk.h"
#include "state/album_state.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A parent folder holding the source folder "Поездка" with two photos.
struct Folders {
    // Members are initialised in the order written, so root must stay before parent, and parent
    // before source. The temporary tree is removed together with this object, which therefore has
    // to live until the last check on the disk.
    QTemporaryDir root;
    QString parent = root.path() + QLatin1Char('/');
    QString source = parent + QStringLiteral("Поездка/");

    // The source folder has to exist before photos can be written into it. The second photo has an
    // upper-case extension.
    Folders() {
        QDir().mkdir(source);
        WritePhotos(source, {"Море.jpg", "Горы.JPG"});
    }
};

// Carries the messages out of CollectAndPrepare, whose recorder is gone once it returns.
struct Prepared {
    PrepareOutcome outcome;
    QList<MessageRequest> messages;
};

// "Настроить" with the title, the keep box as the user left it, then "Подготовить".
Prepared CollectAndPrepare(const QString& source, const QString& title, bool keepSourceFolder) {
    // The recorder must stand before collection starts, since collecting can already ask a
    // question or show a message.
    PlatformRecorder platform;
    // Only the default title is questioned; No keeps it.
    if (title == QStringLiteral("Мой фотоальбом"))
        platform.answers = {false};
    // A refusal during collection is reported in the same form as one during preparation, so a
    // test of a bad title need not know which step turned it down. The messages are then those of
    // the collection.
    if (!ChooseFolderAndCollect(source, title))
        return {PrepareOutcome::Refused, platform.messages};
    // Set after collecting, because choosing the folder resets the state and would lose an earlier
    // value.
    Album.KeepSourceFolder = keepSourceFolder;
    // Drops what collection showed, such as the question about the default title, so that the
    // returned list holds the messages of PrepareAlbumFolder alone.
    platform.messages.clear();
    const PrepareOutcome outcome = PrepareAlbumFolder(Album);
    return {outcome, platform.messages};
}

// Compares keys only: an item that vanished or whose bytes changed does not show up here. Callers
// that care about those must check them separately.
QMap<QString, QByteArray> Added(const QMap<QString, QByteArray>& before,
                                const QMap<QString, QByteArray>& after) {
    QMap<QString, QByteArray> added;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            added.insert(it.key(), it.value());
    }
    return added;
}

} // namespace

// Qt Test runs a slot once for each row of the `_data` slot of the same name, and each run builds
// its own folders, so rows do not affect one another.
class TestAlbumFolder : public QObject {
    Q_OBJECT
private slots:
    // Eleven titles, each in both modes, give 22 rows. The length limit counts UTF-8 bytes and not
    // letters: U+0416 takes two bytes, so 128 of them make 256 and are one byte over, just like
    // 256 Latin letters.
    void refusesTitlesThatCannotNameAFolder_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("reason");
        const struct {
            const char* name;
            QString title;
            QString reason;
        } titles[] = {
            {"empty", QString(), QStringLiteral("пустое")},
            {"point", QStringLiteral("."), QStringLiteral("не может быть именем папки")},
            {"two points", QStringLiteral(".."), QStringLiteral("не может быть именем папки")},
            {"slash", QStringLiteral("Лето/2024"), QStringLiteral("«/» и «\\»")},
            {"backslash", QStringLiteral("Лето\\2024"), QStringLiteral("«/» и «\\»")},
            {"line break", QStringLiteral("Лето\n2024"), QStringLiteral("управляющий символ")},
            {"tab", QStringLiteral("Лето\t"), QStringLiteral("управляющий символ")},
            {"delete", QStringLiteral("Лето\x7f"), QStringLiteral("управляющий символ")},
            {"C1 control", QStringLiteral("Лето\u0085"), QStringLiteral("управляющий символ")},
            {"256 Latin letters", QString(256, QLatin1Char('a')), QStringLiteral("255 байт")},
            {"128 Cyrillic letters, 256 bytes", QString(128, QChar(0x0416)),
             QStringLiteral("255 байт")},
        };
        // The row name is built from the title's label and the mode, which keeps the two rows of
        // one title apart in the test report.
        for (const auto& row : titles) {
            QTest::addRow("%s, keep mode", row.name) << row.title << true << row.reason;
            QTest::addRow("%s, in-place mode", row.name) << row.title << false << row.reason;
        }
    }
    void refusesTitlesThatCannotNameAFolder() {
        QFETCH(QString, title);
        QFETCH(bool, keep);
        QFETCH(QString, reason);
        Folders folders;
        // The snapshot starts at the parent, so it would also reveal a folder made or renamed
        // beside the source, not just changes inside it.
        const auto before = Snapshot(folders.parent);

        const Prepared prepared = CollectAndPrepare(folders.source, title, keep);

        QCOMPARE(prepared.outcome, PrepareOutcome::Refused);
        // The count is checked before messages[0] is read; with an empty list the test stops here
        // instead of indexing past the end.
        QCOMPARE(prepared.messages.size(), 1);
        QVERIFY2(prepared.messages[0].text.contains(reason), qPrintable(prepared.messages[0].text));
        QCOMPARE(prepared.messages[0].caption, QStringLiteral("KADRIX"));
        QVERIFY(!prepared.messages[0].yesNo);
        QCOMPARE(Snapshot(folders.parent), before);
    }

    // The long titles sit just inside the limit: 255 Latin letters are exactly 255 bytes, and 127
    // Cyrillic ones are 254, the most that two-byte letters can reach. The row with "лето" relies
    // on a file system that tells letter case apart.
    void keepModeCreatesExactlyTheAlbumFolder_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("existingFolder");
        QTest::newRow("Cyrillic with spaces and hash")
            << QStringLiteral("Лето у моря #1") << QString();
        QTest::newRow("255 Latin letters") << QString(255, QLatin1Char('a')) << QString();
        QTest::newRow("127 Cyrillic letters, 254 bytes")
            << QString(127, QChar(0x0416)) << QString();
        QTest::newRow("a folder differing in letter case")
            << QStringLiteral("Лето") << QStringLiteral("лето");
        QTest::newRow("the default title") << QStringLiteral("Мой фотоальбом") << QString();
    }
    void keepModeCreatesExactlyTheAlbumFolder() {
        QFETCH(QString, title);
        QFETCH(QString, existingFolder);
        Folders folders;
        if (!existingFolder.isEmpty())
            QVERIFY(QDir(folders.source).mkdir(existingFolder));
        // Taken after the existing folder is made, so that folder belongs to the state before and
        // is not counted as added.
        const auto before = Snapshot(folders.parent);

        const Prepared prepared = CollectAndPrepare(folders.source, title, true);

        QCOMPARE(prepared.outcome, PrepareOutcome::MadeFolder);
        QVERIFY(prepared.messages.isEmpty());
        const QMap<QString, QByteArray> added = Added(before, Snapshot(folders.parent));
        // A snapshot key is a path relative to the parent, and a folder's key ends in '/'. The
        // single added key must be the title, spelled exactly as typed, under the source folder.
        QCOMPARE(added.keys(), QStringList{QStringLiteral("Поездка/") + title + QLatin1Char('/')});
        // One key added and a size grown by exactly one together prove that no earlier item
        // disappeared, which Added alone would not notice.
        QCOMPARE(Snapshot(folders.parent).size(), before.size() + 1);
    }

    void keepModeRefusesAnItemOfTheTitlesName_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("album folder exists") << true << AlbumExistsMessage;
        QTest::newRow("plain file of that name")
            << false
            << QStringLiteral("В исходной папке уже есть файл с именем «Лето», поэтому папку "
                              "альбома с таким именем создать нельзя. Пожалуйста, дайте альбому "
                              "другое имя.");
    }
    // The two kinds of obstacle need different messages, and each is compared in full.
    void keepModeRefusesAnItemOfTheTitlesName() {
        QFETCH(bool, folder);
        QFETCH(QString, message);
        Folders folders;
        if (folder) {
            // The folder gets a file inside, because an empty folder of this name would be
            // accepted.
            QVERIFY(QDir(folders.source).mkdir(QStringLiteral("Лето")));
            WriteJpeg(folders.source + QStringLiteral("Лето/n1.jpg"));
        } else {
            WriteBytes(folders.source + QStringLiteral("Лето"), "не папка");
        }
        const auto before = Snapshot(folders.parent);

        const Prepared prepared = CollectAndPrepare(folders.source, QStringLiteral("Лето"), true);

        QCOMPARE(prepared.outcome, PrepareOutcome::Refused);
        QCOMPARE(prepared.messages.size(), 1);
        QCOMPARE(prepared.messages[0].text, message);
        QCOMPARE(prepared.messages[0].caption, QStringLiteral("KADRIX"));
        QCOMPARE(Snapshot(folders.parent), before);
    }

    // A folder of the title's name left empty by an earlier try is no album:
    // it is used. One that holds anything, hidden files included, is never reused.
    void keepModeUsesAnEmptyFolderOfTheTitlesName_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("used");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("a page") << QStringLiteral("start.htm") << false;
        QTest::newRow("a hidden file") << QStringLiteral(".notes") << false;
    }
    // An accepted empty folder gives Prepared and not MadeFolder, since nothing had to be created.
    // That difference tells the two ways to success apart.
    void keepModeUsesAnEmptyFolderOfTheTitlesName() {
        QFETCH(QString, content);
        QFETCH(bool, used);
        Folders folders;
        QVERIFY(QDir(folders.source).mkdir(QStringLiteral("Лето")));
        if (!content.isEmpty())
            WriteBytes(folders.source + QStringLiteral("Лето/") + content, "x");
        const auto before = Snapshot(folders.parent);

        const Prepared prepared = CollectAndPrepare(folders.source, QStringLiteral("Лето"), true);

        QCOMPARE(prepared.outcome, used ? PrepareOutcome::Prepared : PrepareOutcome::Refused);
        QCOMPARE(prepared.messages.size(), used ? 0 : 1);
        // There is a message to read only in the refused rows; the accepted row has an empty list.
        if (!used)
            QCOMPARE(prepared.messages[0].text, AlbumExistsMessage);
        // Holds for all rows: the empty folder is taken as it is, and a filled one keeps its
        // content.
        QCOMPARE(Snapshot(folders.parent), before);
    }

    // A folder that cannot be written is no question of the name: the message
    // says so and does not ask for another title.
    void refusesAFolderThatCannotBeWritten_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keep") << true;
        QTest::newRow("in place") << false;
    }
    void refusesAFolderThatCannotBeWritten() {
        QFETCH(bool, keep);
        // Needs a disk of its own that can be switched to read-only. Where it cannot be mounted
        // the test is skipped with the reason, not failed.
        SmallDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        const QString source = disk.path() + QStringLiteral("Поездка/");
        QVERIFY(QDir().mkdir(source));
        WritePhotos(source, {"Море.jpg"});
        // The switch comes after the folder and the photo are written, which would be impossible
        // later. Collecting only has to read them.
        QVERIFY(disk.makeReadOnly());

        const Prepared prepared = CollectAndPrepare(source, QStringLiteral("Лето"), keep);

        QCOMPARE(prepared.outcome, PrepareOutcome::Refused);
        QCOMPARE(prepared.messages.size(), 1);
        const QString text = prepared.messages[0].text;
        // Both modes end in Refused for a bad title too, so the wording is what separates this
        // case: it must speak of the folder and must not suggest another name.
        QVERIFY2(text.contains(QStringLiteral("нельзя изменять")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("другое имя")), qPrintable(text));
    }

    // Runs the two steps by hand instead of through CollectAndPrepare, because the source folder
    // has to vanish between them. The title itself is acceptable, so the failure comes from
    // creating the folder.
    void keepModeReportsWhatTheFileSystemRefuses() {
        Folders folders;
        PlatformRecorder collecting;
        QVERIFY(ChooseFolderAndCollect(folders.source, QStringLiteral("Лето")));
        // The source folder is gone by the time "Подготовить" is pressed.
        QVERIFY(QDir(folders.source).removeRecursively());
        // Leaves the recorder empty, so the count below covers the preparation alone.
        collecting.messages.clear();

        QCOMPARE(PrepareAlbumFolder(Album), PrepareOutcome::Refused);

        QCOMPARE(collecting.messages.size(), 1);
        QVERIFY2(collecting.messages[0].text.startsWith(QStringLiteral("Не удалось создать папку")),
                 qPrintable(collecting.messages[0].text));
        QVERIFY(collecting.messages[0].text.contains(
            QDir::toNativeSeparators(folders.source + QStringLiteral("Лето"))));
        // Making the album folder must not bring back the missing source folder as a parent on the
        // way.
        QVERIFY(!QFileInfo::exists(folders.source));
    }

    // An empty reason marks a title that must be accepted. When the title equals the source
    // folder's own name, the item found beside it is the source itself and does not stand in the
    // way. A name in other letter case is a different name here.
    void inPlaceModeNeedsTheTitlesNameFreeBesideTheSource_data() {
        QTest::addColumn<QString>("besideFolder");
        QTest::addColumn<QString>("besideFile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing in the way")
            << QString() << QString() << QStringLiteral("Лето") << QString();
        QTest::newRow("a folder beside it")
            << QStringLiteral("Лето") << QString() << QStringLiteral("Лето")
            << QStringLiteral("Рядом с исходной папкой");
        QTest::newRow("a file beside it")
            << QString() << QStringLiteral("Лето") << QStringLiteral("Лето")
            << QStringLiteral("Рядом с исходной папкой");
        QTest::newRow("the source folder already has the name")
            << QString() << QString() << QStringLiteral("Поездка") << QString();
        QTest::newRow("a name differing in letter case")
            << QStringLiteral("лето") << QString() << QStringLiteral("Лето") << QString();
    }
    void inPlaceModeNeedsTheTitlesNameFreeBesideTheSource() {
        QFETCH(QString, besideFolder);
        QFETCH(QString, besideFile);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        Folders folders;
        if (!besideFolder.isEmpty())
            QVERIFY(QDir(folders.parent).mkdir(besideFolder));
        if (!besideFile.isEmpty())
            WriteBytes(folders.parent + besideFile, "x");
        // A subfolder of the title's name inside the source does not matter here.
        QVERIFY(QDir(folders.source).mkdir(title));
        // The subfolder made just above is already part of this state, so the final comparison
        // covers it as well.
        const auto before = Snapshot(folders.parent);

        const Prepared prepared = CollectAndPrepare(folders.source, title, false);

        if (reason.isEmpty()) {
            QCOMPARE(prepared.outcome, PrepareOutcome::Prepared);
            QVERIFY(prepared.messages.isEmpty());
        } else {
            QCOMPARE(prepared.outcome, PrepareOutcome::Refused);
            QCOMPARE(prepared.messages.size(), 1);
            QVERIFY2(prepared.messages[0].text.contains(reason),
                     qPrintable(prepared.messages[0].text));
        }
        // Even an accepted title changes nothing on disk at this step: in-place preparation checks
        // the name and renames nothing.
        QCOMPARE(Snapshot(folders.parent), before);
    }

    // A camera card's file system refuses some characters that this system
    // takes: the title is refused before anything is made or renamed.
    void refusesATitleTheCardCannotName_data() {
        // The plain title is the counter-example: it shows that the card accepts a usable name, so
        // the refusals come from the characters and not from the card as such.
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("refused");
        QTest::newRow("keep, a colon and a question mark")
            << true << QStringLiteral("Море: что?") << true;
        QTest::newRow("in place, a quote") << false << QStringLiteral("Вход \"с улицы\"") << true;
        QTest::newRow("in place, a plain title") << false << QStringLiteral("Лето") << false;
    }
    void refusesATitleTheCardCannotName() {
        QFETCH(bool, keep);
        QFETCH(QString, title);
        QFETCH(bool, refused);
        CameraCard card;
        if (!card.mounted())
            QSKIP(qPrintable(card.why()));
        const QString source = card.path() + QStringLiteral("DCIM/");
        QVERIFY(QDir().mkpath(source));
        WritePhotos(source, {"IMG_0001.JPG"});
        // The whole card is recorded, so anything left over from trying out a name on it would be
        // noticed.
        const auto before = Snapshot(card.path());

        const Prepared prepared = CollectAndPrepare(source, title, keep);

        if (!refused) {
            QCOMPARE(prepared.outcome, PrepareOutcome::Prepared);
            QVERIFY(prepared.messages.isEmpty());
        } else {
            QCOMPARE(prepared.outcome, PrepareOutcome::Refused);
            QCOMPARE(prepared.messages.size(), 1);
            // The expected start contains the title, so the message must quote it as the user
            // typed it, quotes and colon included.
            QVERIFY2(prepared.messages[0].text.startsWith(
                         QStringLiteral("Название альбома «%1» не годится в имя папки на этом "
                                        "диске")
                             .arg(title)),
                     qPrintable(prepared.messages[0].text));
        }
        QCOMPARE(Snapshot(card.path()), before);
    }

    // In-place mode looks for the title's name beside the source folder, and the root has nothing
    // beside it. Collection is skipped, so the two fields that preparation depends on are filled
    // by hand after the reset.
    void inPlaceModeRefusesARootSourceFolder() {
        ResetToFreshStart(QDir::currentPath());
        FolderChange(Album, QStringLiteral("/"));
        // No test writes photos into the real root, so the title is set as
        // "Настроить" would have left it.
        Album.AlbumTitle = QStringLiteral("Лето");
        Album.KeepSourceFolder = false;
        // Created after the folder change, so only messages of the preparation are counted.
        PlatformRecorder platform;

        QCOMPARE(PrepareAlbumFolder(Album), PrepareOutcome::Refused);

        QCOMPARE(platform.messages.size(), 1);
        QVERIFY2(platform.messages[0].text.contains(QStringLiteral("корень диска")),
                 qPrintable(platform.messages[0].text));
    }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAlbumFolder)
#include "test_album_folder.moc"
