/*
 * Checks that a file name made of any bytes survives the way into a QString and back, and that the
 * text still reaches its own entry on disk. NameFromNative and NativeName are first tried as a
 * pair in memory, then ReadableName, which gives the text for people. After that, entries with raw
 * byte names are created and listed, and the listed names are passed on to the functions that look
 * at, open, list and remember items. Names from the disk are compared as bytes, since two
 * different names may look alike as text.
 */
#include "platform/desktop/chosen_folder.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_reading.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/native_names.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/read_file.h"
#include "raw_file_name.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Names as disks hold them, each with what the toolkit's decoding would lose.
void AddUnusualNames() {
    // The rows go into the table of whichever _data slot calls this function.
    QTest::addColumn<QByteArray>("raw");
    // Without its first three bytes this name would be "К.jpg", which is a different entry.
    QTest::newRow("leading U+FEFF") << QByteArray("\xEF\xBB\xBF\xD0\x9A.jpg");
    QTest::newRow("only U+FEFF and the extension") << QByteArray("\xEF\xBB\xBF.jpg");
    // Decoding that drops one leading mark would still leave the other, so the result would look
    // plausible and yet name another file.
    QTest::newRow("U+FEFF twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx.jpg");
    QTest::newRow("leading U+FFFE") << QByteArray("\xEF\xBF\xBE\xD0\x9A.jpg");
    QTest::newRow("control characters") << QByteArray("\x01\x09\x0A\x1B\x7F\xD0\x9A.jpg");
    QTest::newRow("Windows-1251 bytes") << QByteArray("\xCB\xE5\xF2\xEE.jpg");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.JPG");
    QTest::newRow("a stray byte") << QByteArray("\xFF.jpg");
    // Decoded loosely, these three bytes give U+DC80, the same code unit that stands for a lone
    // byte 80. Two names would then share one text, so each byte has to be kept separately.
    QTest::newRow("an encoded surrogate") << QByteArray("\xED\xB2\x80.jpg");
    // C0 AF is an overlong form of '/'. Accepted as such, it would turn the name into the path
    // a/b.jpg. The literal is split because a 'b' right after \xAF would be read as another hex
    // digit.
    QTest::newRow("an overlong slash") << QByteArray("a\xC0\xAF"
                                                     "b.jpg");
    // E2 opens a sequence of three bytes, but the dot comes after the second.
    QTest::newRow("a sequence cut short") << QByteArray("\xD0\x9A\xE2\x82.jpg");
    QTest::newRow("valid and invalid mixed")
        << QByteArray("\xEF\xBB\xBF\xD0\x9B\xD0\xB5\xF2\xEE#\xFE.jpeg");
}

} // namespace

// The disk tests rest on the first one: they turn listed names back with NativeName, which proves
// something only if the two conversions undo each other.
class TestNativeNames : public QObject {
    Q_OBJECT
private slots:
    // Every byte string comes back as itself, whatever it holds.
    void everyByteStringComesBack() {
        // The fixed seed makes every run try the same 20000 byte strings.
        QRandomGenerator random(20261225);
        for (int round = 0; round < 20000; ++round) {
            // Lengths run from 1 to 23. Three bytes in four fall in 80 to EF, which yields many
            // whole, broken and cut sequences. The rest may be anything, even zero or '/', which
            // no name on a disk can hold.
            QByteArray bytes(random.bounded(1, 24), Qt::Uninitialized);
            for (char& byte : bytes) {
                // Mostly the bytes of UTF-8 leads and continuations.
                byte = char(random.bounded(4) == 0 ? random.bounded(256)
                                                   : 0x80 + random.bounded(0x70));
            }
            const QString text = NameFromNative(bytes);
            QCOMPARE(NativeName(text), bytes);
            // Two names never share a text.
            QCOMPARE(NameFromNative(NativeName(text)), text);
        }
    }

    void validNamesReadAsTheyStand_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cyrillic") << QByteArray("\xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE.jpg")
                                  << QStringLiteral("Лето.jpg");
        QTest::newRow("leading U+FEFF")
            << QByteArray("\xEF\xBB\xBF\xD0\x9A.jpg") << (QChar(0xFEFF) + QStringLiteral("К.jpg"));
        QTest::newRow("leading U+FFFE")
            << QByteArray("\xEF\xBF\xBE.jpg") << (QChar(0xFFFE) + QStringLiteral(".jpg"));
        // The character takes two code units in a QString, and NativeName has to join them again
        // into one sequence of four bytes.
        QTest::newRow("beyond the BMP")
            << QByteArray("\xF0\x9F\x93\xB7.jpg") << QStringLiteral("📷.jpg");
    }
    void validNamesReadAsTheyStand() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        QCOMPARE(NameFromNative(raw), text);
        QCOMPARE(NativeName(text), raw);
        // Valid text passes through unchanged, even with a leading U+FEFF or U+FFFE.
        QCOMPARE(ReadableName(text), text);
    }

    // What a person reads of a name that is no UTF-8.
    void bytesThatAreNoTextReadAsReplacements_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("readable");
        // Each undecodable byte gives one replacement character, so two bytes show as two.
        QTest::newRow("Windows-1251")
            << QByteArray("\xCB\xE5.jpg") << QStringLiteral("\uFFFD\uFFFD.jpg");
        // U+1F4F7 is stored as D83D DCF7, whose second half looks like the
        // byte F7 of a name that is no UTF-8.
        QTest::newRow("beside a character beyond the BMP")
            << QByteArray("\xF0\x9F\x93\xB7\xF7.jpg") << QStringLiteral("📷\uFFFD.jpg");
    }
    // The readable form is for display only: CB and E5 both become U+FFFD, so the way back to the
    // entry is lost.
    void bytesThatAreNoTextReadAsReplacements() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, readable);
        QCOMPARE(ReadableName(NameFromNative(raw)), readable);
    }

    // A listed file and a listed folder are reached again by the names the
    // listing gives: to look at, to open and to list.
    void listedNamesReachTheirOwnEntries_data() { AddUnusualNames(); }
    void listedNamesReachTheirOwnEntries() {
        QFETCH(QByteArray, raw);
        RawNamesDir dir;
        const QString folder = dir.path() + u'/';
        QVERIFY(WriteRawNamedFile(folder, raw, "photo"));
        // The suffix is needed because a file and a folder cannot share one name in the same
        // place.
        QVERIFY(MakeRawNamedFolder(folder, raw + ".d"));

        const FolderListing listing = ListFolder(folder, {QStringLiteral("*")});

        QCOMPARE(listing.files.size(), 1);
        QCOMPARE(listing.folders.size(), 1);
        const QString file = folder + listing.files.first();
        const QString subfolder = folder + listing.folders.first() + u'/';
        QCOMPARE(NativeName(listing.files.first()), raw);
        QCOMPARE(NativeName(listing.folders.first()), raw + ".d");
        QCOMPARE(KindOf(file), ItemKind::File);
        // The path ends in a slash here and must still be recognised as a folder.
        QCOMPARE(KindOf(subfolder), ItemKind::Folder);
        QCOMPARE(ListedNameOf(folder, listing.files.first()), listing.files.first());
        // EntryNames counts the file and the folder together.
        QCOMPARE(EntryNames(folder).size(), 2);
        QVERIFY(EntryNames(folder).contains(listing.files.first()));
        QFile opened;
        QVERIFY(OpenForReading(file, opened));
        QCOMPARE(opened.readAll(), QByteArray("photo"));
        // "photo" is five bytes long, well within the limit of 100 given to ReadSmallFile below.
        QCOMPARE(StampOf(file).value().size, 5);
        QCOMPARE(ReadSmallFile(file, 100), std::optional<QByteArray>("photo"));

        // Inside the folder of that name too.
        QVERIFY(IsEmptyFolder(subfolder));
        QVERIFY(WriteRawNamedFile(subfolder, raw));
        QVERIFY(!IsEmptyFolder(subfolder));
        // value(0) gives an empty string for an empty list, so a missing file fails the comparison
        // instead of reading past the end.
        QCOMPARE(
            NativeName(
                ListFiles(subfolder, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}).value(0)),
            raw);
    }

    // The folder chosen last comes back in the next run by its own bytes.
    void theFolderChosenLastComesBackByItsOwnName() {
        RawNamesDir dir;
        // The name joins both difficulties: a leading U+FEFF and bytes that are no UTF-8.
        const QByteArray raw("\xEF\xBB\xBF\xCB\xE5\xF2\xEE");
        QVERIFY(MakeRawNamedFolder(dir.path(), raw));
        const QString folder = ListFolder(dir.path(), {QStringLiteral("*")}).folders.value(0);
        // Makes sure the listing found the folder before its name is remembered.
        QCOMPARE(NativeName(folder), raw);

        RememberChosenFolder(dir.path() + u'/' + folder);

        QCOMPARE(FolderChosenLast(), std::optional<QString>(dir.path() + u'/' + folder));
    }

    void theCurrentFolderIsReachedByItsOwnName() {
        RawNamesDir dir;
        const QByteArray raw("\xEF\xBB\xBF\xFF\xCB\xE5");
        QVERIFY(MakeRawNamedFolder(dir.path(), raw));
        // Kept as bytes, so that the way back does not depend on how the starting folder's name
        // decodes.
        const QByteArray before = NativePath(CurrentFolder());
        QVERIFY(::chdir((NativePath(dir.path()) + '/' + raw).constData()) == 0);
        const QString current = CurrentFolder();
        // The process goes back before anything is compared: a failed check leaves the test at
        // once and would otherwise leave the process inside the temporary folder.
        QVERIFY(::chdir(before.constData()) == 0);
        QCOMPARE(NativePath(current), NativePath(dir.path()) + '/' + raw);
        QCOMPARE(KindOf(current), ItemKind::Folder);
    }
};

QTEST_GUILESS_MAIN(TestNativeNames)
#include "test_native_names.moc"
