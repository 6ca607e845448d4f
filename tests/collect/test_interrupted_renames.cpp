/*
 * Exercises how choosing a folder deals with a rename journal left in it. The tests build a folder
 * in a temporary directory, put a journal beside the photos, call ChooseFolder and compare the
 * disk with what was there before. One data-driven test feeds journals that must be refused with
 * nothing changed, another feeds journals that must be carried through to the final names, and the
 * last replaces the journal by a symbolic link. Setup has to be finished and a PlatformRecorder
 * alive before ChooseFolder runs, since the outcome is read from the disk and from the one
 * recorded message.
 */
#include "collect/source_folder.h"
#include "collect_fixture.h"
#include "fixtures.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A rename journal is what the disk says: choosing its folder completes one
// that the program could have written, and refuses any other whole.
namespace {

// A journal of the program's own format with the given parts (JSON lists).
QByteArray Journal(const char* first, const char* second = "[]", int part = 1) {
    // The part number is filled in first and the two lists together in one call, so a percent sign
    // inside a list would not be taken for a placeholder. The lists go in as raw JSON text, which
    // lets a row write shapes that a serializer for valid journals might not produce. Part 1 is
    // the default; rows that need the second stage pass 2.
    return QStringLiteral(
               "{\"format\":\"kadrix-renames-2\",\"part\":%1,\"first\":%2,\"second\":%3}")
        .arg(part)
        .arg(QString::fromUtf8(first), QString::fromUtf8(second))
        .toUtf8();
}

// QFile::link makes a shell shortcut on Windows, an ordinary file to the
// program, and Wine makes no symbolic links to stand in for it.
#ifdef Q_OS_WIN
constexpr bool LinksAreSymbolic = false;
#else
constexpr bool LinksAreSymbolic = true;
#endif
constexpr char NoSymbolicLinks[] = "QFile::link makes a shell shortcut here, not a symbolic link";

} // namespace

// Each refusal row pairs a journal with a fragment of the message it must cause, so a journal
// refused for the wrong reason fails too.
class TestInterruptedRenames : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well as each plain test, so no row starts with
    // the folder state of the one before.
    void init() { ResetToFreshStart(QDir::currentPath()); }

    // The folder "Поездка" holds two photos, a note, a photo name that is a
    // link to a file of another folder, a folder named like a photo, a link
    // to that other folder and a dangling link under an album name.
    void journalsThatTheProgramNeverWritesAreRefusedWhole_data() {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QString>("found");
        QTest::newRow("a photo moved out of the folder")
            << Journal(R"([["IMG_0001.jpg","../украдено.jpg"]])") << "ведёт за пределы папки";
        // The first list is an ordinary rename and part is 2, so the path in the second list is
        // the sole ground for refusal. Both lists have to be checked, whichever part is current.
        QTest::newRow("a foreign file pulled in")
            << Journal(R"([["IMG_0001.jpg","n1.jpg"]])", R"([["../другое/чужое.jpg","чужое.jpg"]])",
                       2)
            << "ведёт за пределы папки";
        QTest::newRow("a photo moved through a link")
            << Journal(R"([["IMG_0002.jpg","ссылка/IMG_0002.jpg"]])") << "ведёт за пределы папки";
        QTest::newRow("the parent folder")
            << Journal(R"([["..","n1.jpg"]])") << "ведёт за пределы папки";
        QTest::newRow("an absolute path")
            << Journal(R"([["/etc/hostname","n1.jpg"]])") << "ведёт за пределы папки";
        QTest::newRow("valid, but the photo is a link") << Journal(R"([["IMG_0003.jpg","n1.jpg"]])")
                                                        << "«IMG_0003.jpg» в этой папке - "
                                                           "символическая ссылка";
        // The new name n40.jpg exists in the folder only as a link whose target is missing. The
        // journal's own text is in order, so this refusal has to come from looking at the folder.
        QTest::newRow("valid, but the new name is a link")
            << Journal(R"([["IMG_0001.jpg","n40.jpg"]])")
            << "«n40.jpg» в этой папке - "
               "символическая ссылка";
        QTest::newRow("a folder named like a photo")
            << Journal(R"([["папка.jpg","n1.jpg"]])") << "«папка.jpg» в этой папке - папка";
        QTest::newRow("a file that is no photo")
            << Journal(R"([["заметки.txt","n1.jpg"]])") << "«заметки.txt» - не фотография";
        QTest::newRow("a name that no album has")
            << Journal(R"([["IMG_0001.jpg","чужое.jpg"]])") << "«чужое.jpg» - не имя файла альбома";
        // Forty is the highest number an album file name may carry: n40.jpg passes as a name in
        // the link row above, n41.jpg does not.
        QTest::newRow("a photo number beyond forty")
            << Journal(R"([["IMG_0001.jpg","n41.jpg"]])") << "«n41.jpg» - не имя файла альбома";
        QTest::newRow("two photos to one name")
            << Journal(R"([["IMG_0001.jpg","n1.jpg"],["IMG_0002.jpg","n1.jpg"]])")
            << "имя «n1.jpg» получают два файла";
        // Here n1.jpg is the target of the first pair and the source of the second, so the result
        // would depend on the order in which the pairs are carried out.
        QTest::newRow("a chain through a new name")
            << Journal(R"([["IMG_0001.jpg","n1.jpg"],["n1.jpg","n2.jpg"]])")
            << "«n1.jpg» - и старое, и новое имя";
        // A temporary name has to lead to the name it was made from: ~n1.jpg may continue to
        // n1.jpg, but this second list sends it to n2.jpg.
        QTest::newRow("a temporary name sent elsewhere")
            << Journal(R"([["IMG_0001.jpg","~n1.jpg"]])", R"([["~n1.jpg","n2.jpg"]])")
            << "не продолжает ни одного временного имени";
        // The second list is empty, so nothing would take the photo on from ~n1.jpg to a final
        // name.
        QTest::newRow("a photo left under a temporary name")
            << Journal(R"([["IMG_0001.jpg","~n1.jpg"]])") << "под временным именем «~n1.jpg»";
    }
    void journalsThatTheProgramNeverWritesAreRefusedWhole() {
        QFETCH(QByteArray, journal);
        QFETCH(QString, found);
        // The expected text decides which rows are skipped: the two that ask for the symbolic link
        // message. The row that moves a photo through a link expects the message about leaving the
        // folder, so it runs on Windows too.
        if (!LinksAreSymbolic && found.contains(QStringLiteral("символическая ссылка")))
            QSKIP(NoSymbolicLinks);
        QTemporaryDir root;
        const QString other = root.path() + QStringLiteral("/другое/");
        const QString folder = root.path() + QStringLiteral("/Поездка/");
        // mkpath creates missing parents, so making the folder named like a photo also makes the
        // trip folder that the later writes need.
        QVERIFY(QDir().mkpath(other) && QDir().mkpath(folder + QStringLiteral("папка.jpg")));
        WriteBytes(other + QStringLiteral("чужое.jpg"), "someone else's photo");
        WritePhotos(folder, {QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.jpg")});
        WriteBytes(folder + QStringLiteral("заметки.txt"), "notes");
        QVERIFY(QFile::link(other + QStringLiteral("чужое.jpg"),
                            folder + QStringLiteral("IMG_0003.jpg")));
        QVERIFY(QFile::link(other, folder + QStringLiteral("ссылка")));
        // The target is deliberately missing. QFile::exists follows links and reports false for
        // such a name, so a check for a free name built on it alone would miss this entry.
        QVERIFY(QFile::link(other + QStringLiteral("нет.jpg"), folder + QStringLiteral("n40.jpg")));
        WriteBytes(folder + RenameJournalName, journal);
        // Taken at the root above both folders and after all setup, so that the setup's own writes
        // cannot count as a change.
        const auto before = Snapshot(root.path());
        PlatformRecorder recorder;

        ChooseFolder(folder);

        QCOMPARE(Snapshot(root.path()), before);
        // Checked before messages[0] is read: QCOMPARE leaves the test on failure, so an empty
        // list is not indexed.
        QCOMPARE(recorder.messages.size(), 1);
        const QString text = recorder.messages[0].text;
        QVERIFY2(text.contains(found), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ни один файл не переименован")), qPrintable(text));
        // The message must also give the journal's full path with the platform's separators, so
        // the user can find the file that was refused.
        QVERIFY2(text.contains(QDir::toNativeSeparators(folder + RenameJournalName)),
                 qPrintable(text));
    }

    // A journal of the program's shape is completed: directly, and through
    // a temporary name.
    void aJournalOfTheProgramsShapeIsCompleted_data() {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QStringList>("photos");  // the folder's photos before
        QTest::addColumn<QStringList>("renamed"); // "new=old"
        QTest::newRow("direct") << Journal(
                                       R"([["IMG_0002.jpg","n1.jpg"],["IMG_0001.jpg","n2.jpg"]])")
                                << QStringList{"IMG_0001.jpg", "IMG_0002.jpg"}
                                << QStringList{"n1.jpg=IMG_0002.jpg", "n2.jpg=IMG_0001.jpg"};
        QTest::newRow(".jpeg photos")
            << Journal(R"([["камера.jpeg","n1.jpg"],["ТЕЛЕФОН.JPEG","n2.jpg"]])")
            << QStringList{"камера.jpeg", "ТЕЛЕФОН.JPEG"}
            << QStringList{"n1.jpg=камера.jpeg", "n2.jpg=ТЕЛЕФОН.JPEG"};
        // The disk stands as it would after the first list: both photos are under temporary names
        // and part is 2, so only the second list is left to do. The photo once called n2.jpg lies
        // at ~n1.jpg and must end as n1.jpg; the former n1.jpg goes from ~2~n2.jpg to n2.jpg.
        QTest::newRow("photos in a new order, first part done")
            << Journal(R"([["n2.jpg","~n1.jpg"],["n1.jpg","~2~n2.jpg"]])",
                       R"([["~n1.jpg","n1.jpg"],["~2~n2.jpg","n2.jpg"]])", 2)
            << QStringList{"~n1.jpg", "~2~n2.jpg"}
            << QStringList{"n1.jpg=~n1.jpg", "n2.jpg=~2~n2.jpg"};
    }
    void aJournalOfTheProgramsShapeIsCompleted() {
        QFETCH(QByteArray, journal);
        QFETCH(QStringList, photos);
        QFETCH(QStringList, renamed);
        QTemporaryDir root;
        const QString folder = FolderOf(root);
        WritePhotos(folder, photos);
        // Contents are kept under the names from before the run, so the check can tell which photo
        // arrived at a new name and not merely that the name exists.
        QMap<QString, QByteArray> bytes;
        for (const QString& name : photos)
            bytes[name] = ReadBytes(folder + name);
        WriteBytes(folder + RenameJournalName, journal);
        PlatformRecorder recorder;

        ChooseFolder(folder);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("завершила переименования")),
                 qPrintable(recorder.messages[0].text));
        QStringList names;
        for (const QString& pair : renamed) {
            // The part before the equals sign is the new name, the part after it the old one;
            // names in the rows must therefore contain no equals sign.
            const QStringList parts = pair.split(u'=');
            QCOMPARE(ReadBytes(folder + parts[0]), bytes[parts[1]]);
            names.append(parts[0]);
        }
        // The exact list also proves that the journal and the old and temporary names are gone,
        // hidden files included. entryList sorts by name, so a row must give its pairs in the
        // order of the new names.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
    }

    // A journal that is a link is not read through it.
    void aJournalThatIsALinkIsRefused() {
        if (!LinksAreSymbolic)
            QSKIP(NoSymbolicLinks);
        QTemporaryDir root;
        const QString folder = FolderOf(root);
        WritePhotos(folder, {QStringLiteral("IMG_0001.jpg")});
        // The link's target is a well-formed journal for a photo that is present. If it were read
        // through the link, IMG_0001.jpg would become n1.jpg and the snapshots would differ.
        WriteBytes(folder + QStringLiteral("список"), Journal(R"([["IMG_0001.jpg","n1.jpg"]])"));
        QVERIFY(QFile::link(folder + QStringLiteral("список"), folder + RenameJournalName));
        const auto before = Snapshot(folder);
        PlatformRecorder recorder;

        ChooseFolder(folder);

        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("символическая ссылка")),
                 qPrintable(recorder.messages[0].text));
    }
};

QTEST_GUILESS_MAIN(TestInterruptedRenames)
#include "test_interrupted_renames.moc"
