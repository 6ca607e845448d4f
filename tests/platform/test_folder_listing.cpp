// The folder listing: one pass that finds subfolders and matching files under
// names that reach them again, and the order in which a file manager shows names.
#include "fixtures.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/posix/native_names.h"
#include "raw_file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

#include <sys/stat.h>

// Qt Test runs each slot ending in _data first to fill a table, then runs the slot of the same
// name once per row. Slots without such a twin run once. Those that need a disk make their own
// temporary folder, so no test sees another's entries.
class TestFolderListing : public QObject {
    Q_OBJECT
private slots:
    // Every row is sorted from the given order and from its reverse: the
    // result is the same, so the order never depends on the file system's.
    void displayOrder_data() {
        // QFETCH in displayOrder finds these columns by name and type, so a column and its fetch
        // have to change together.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("camera numbers as numbers")
            << QStringList{"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg", "IMG_100.jpg"}
            << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_100.jpg"};
        // By code units "n10" comes before "n2", because '1' is below '2', and the input stands in
        // that order. Read as numbers, 2 and 3 come before 10.
        QTest::newRow("a converted album keeps its order")
            << QStringList{"n1.jpg", "n10.jpg", "n11.jpg", "n12.jpg", "n2.jpg", "n3.jpg"}
            << QStringList{"n1.jpg", "n2.jpg", "n3.jpg", "n10.jpg", "n11.jpg", "n12.jpg"};
        QTest::newRow("letter case does not order")
            << QStringList{"b.jpg", "C.JPG", "a.Jpg", "D.jpg"}
            << QStringList{"a.Jpg", "b.jpg", "C.JPG", "D.jpg"};
        // Ё is U+0401, below А at U+0410, so plain code units would put Ёлка first of all. Taken
        // as Е, it is placed by the letters that follow: ж before л puts Еж first, then к before ь
        // puts Ёлка ahead of Ель.
        QTest::newRow("Ё stands with Е")
            << QStringList{"Яблоко.jpg", "Ёлка.jpg", "Ель.jpg", "Жук.jpg", "Еж.jpg"}
            << QStringList{"Еж.jpg", "Ёлка.jpg", "Ель.jpg", "Жук.jpg", "Яблоко.jpg"};
        QTest::newRow("Ё only as a second thought")
            << QStringList{"Ёлка.jpg", "Елка.jpg"} << QStringList{"Елка.jpg", "Ёлка.jpg"};
        // Code units would put ВОЛК before борт, since the capitals А to Я lie below all of а to
        // я.
        QTest::newRow("lower-case Cyrillic among upper-case")
            << QStringList{"яма.jpg", "Аист.jpg", "борт.jpg", "ВОЛК.jpg"}
            << QStringList{"Аист.jpg", "борт.jpg", "ВОЛК.jpg", "яма.jpg"};
        // Latin letters have the lower code units, so this order has to come from the comparison
        // itself.
        QTest::newRow("Cyrillic before Latin, each alphabetical")
            << QStringList{"zebra.jpg", "Апрель.jpg", "apple.jpg", "Май.jpg"}
            << QStringList{"Апрель.jpg", "Май.jpg", "apple.jpg", "zebra.jpg"};
        QTest::newRow("numbers inside Cyrillic names")
            << QStringList{"Лето 12.jpg", "Лето 3.jpg", "Лето 1.jpg"}
            << QStringList{"Лето 1.jpg", "Лето 3.jpg", "Лето 12.jpg"};
        // Punctuation has to count. If it were skipped, "a.jpg" would compare as "ajpg" and
        // "a-m.jpg" as "amjpg", and j before m would put the photo first.
        QTest::newRow("thumbnail lists before its photo")
            << QStringList{"b.jpg", "a.jpg", "b-m.jpg", "a-m.jpg"}
            << QStringList{"a-m.jpg", "a.jpg", "b-m.jpg", "b.jpg"};
        // Equal for the collator; code units decide, upper case first.
        QTest::newRow("names equal but for letter case")
            << QStringList{"img_1.jpg", "IMG_1.JPG", "Img_1.jpg", "IMG_1.jpg"}
            << QStringList{"IMG_1.JPG", "IMG_1.jpg", "Img_1.jpg", "img_1.jpg"};
        // Ё (U+0401) is below ё (U+0451), which puts ёлка last. The other two tie on Ё and part at
        // the second letter, where Л is below л.
        QTest::newRow("Cyrillic equal but for letter case")
            << QStringList{"ёлка.jpg", "Ёлка.jpg", "ЁЛКА.jpg"}
            << QStringList{"ЁЛКА.jpg", "Ёлка.jpg", "ёлка.jpg"};
        // All three names mean 1 and so precede 2. Among them the first differing character
        // decides: "001" beats "01" at its second character, and "01" beats "1" at its first.
        QTest::newRow("leading zeros: same number, code units decide")
            << QStringList{"1.jpg", "001.jpg", "01.jpg", "2.jpg"}
            << QStringList{"001.jpg", "01.jpg", "1.jpg", "2.jpg"};
        QTest::newRow("nothing to sort") << QStringList{} << QStringList{};
    }
    void displayOrder() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QStringList sorted = names;
        SortForDisplay(sorted);
        QCOMPARE(sorted, expected);
        // Names that tie would keep their input order in a stable sort, which could pass by luck
        // from one direction. The reversed input exposes that.
        QStringList reversed = names;
        std::reverse(reversed.begin(), reversed.end());
        SortForDisplay(reversed);
        QCOMPARE(reversed, expected);
    }

    // A large list is sorted in pieces that are merged; the order is the one
    // of a small list.
    void aLargeListSortsAsASmallOne() {
        // The expected list is built in its final order without calling SortForDisplay. Each
        // number gives two names that tie but for letter case, and Ф is below ф, so the
        // capitalised one goes first. That makes 24000 names.
        QStringList expected;
        for (int number = 1; number <= 12000; ++number) {
            expected.append(QStringLiteral("Фото %1.jpg").arg(number));
            expected.append(QStringLiteral("фото %1.JPG").arg(number));
        }
        QStringList names = expected;
        // The seed is fixed, so a failing order comes back on the next run.
        std::shuffle(names.begin(), names.end(), std::mt19937(1251));
        SortForDisplay(names);
        QCOMPARE(names, expected);
    }

    // Only ordinary files that match, links to them included; folders (links
    // to folders included) apart; hidden entries, special files and broken
    // links nowhere.
    void onePassSortsEntriesByKind() {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        // Under "*.jpg" the names ending in .JPG and .Jpg have to match too, while d.jpeg must
        // not.
        for (const char* name : {"IMG_10.JPG", "img_2.jpg", "c.Jpg", "d.jpeg", "e.png",
                                 ".hidden.jpg", "без расширения"})
            WriteBytes(root + QString::fromUtf8(name), "x");
        // "Папка.jpg" would match the photo pattern by name, but it is a folder and must not turn
        // up among the files.
        for (const char* name : {"Папка.jpg", "архив", "Архив 10", "Архив 9", ".скрытая"})
            QVERIFY(QDir(root).mkdir(QString::fromUtf8(name)));
        QVERIFY(QFile::link(root + "c.Jpg", root + "ссылка.jpg"));
        QVERIFY(QFile::link(root + "архив", root + "ссылка на папку"));
        // The target is never created, so the link leads nowhere although its own name matches.
        QVERIFY(QFile::link(root + "нет такого.jpg", root + "битая.jpg"));
        // Opening a pipe for reading waits until someone writes to it, so a listing that opened
        // entries to learn their kind would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(root + "канал.jpg").constData(), 0644), 0);

        const FolderListing photos = ListFolder(root, {QStringLiteral("*.jpg")});
        QCOMPARE(photos.files, QStringList({"ссылка.jpg", "c.Jpg", "img_2.jpg", "IMG_10.JPG"}));
        // The pattern applies to files alone: folders are listed although most of these names do
        // not end in .jpg.
        QCOMPARE(photos.folders,
                 QStringList({"архив", "Архив 9", "Архив 10", "Папка.jpg", "ссылка на папку"}));

        // "*" also takes a name without an extension, but still leaves out the hidden file, the
        // pipe and the broken link.
        QCOMPARE(ListFolder(root, {QStringLiteral("*")}).files,
                 QStringList({"без расширения", "ссылка.jpg", "c.Jpg", "d.jpeg", "e.png",
                              "img_2.jpg", "IMG_10.JPG"}));
        QCOMPARE(ListFiles(root, {QStringLiteral("*.jpg")}), photos.files);
        // Several patterns give one sorted list, not one list after another: d.jpeg stands between
        // c.Jpg and img_2.jpg.
        QCOMPARE(ListFiles(root, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}),
                 QStringList({"ссылка.jpg", "c.Jpg", "d.jpeg", "img_2.jpg", "IMG_10.JPG"}));
    }

    // Bytes that are no UTF-8 (Windows-1251 and Latin-1 names, a stray byte)
    // are listed where the name matches, each under a name of its own bytes.
    void namesThatAreNoTextAreListed_data() {
        QTest::addColumn<QByteArrayList>("rawNames");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArrayList>("listed");
        // The first three names end in .jpg in some letter case and the fourth does not, which is
        // why the photo row expects mixed.first(3).
        const QByteArrayList mixed{"\xcb\xe5\xf2\xee.jpg", "caf\xe9.JPG", "\xff-m.jpg",
                                   "\xcf\xe8\xf1\xfc\xec\xee.txt"};
        QTest::newRow("photos among other files")
            << mixed << QStringLiteral("*.jpg") << mixed.first(3) + QByteArrayList{"Лето.jpg"};
        QTest::newRow("every file")
            << mixed << QStringLiteral("*") << mixed + QByteArrayList{"Лето.jpg"};
        // "Лето.jpg" is expected in every row because the test itself writes it beside the raw
        // names.
        QTest::newRow("only other files") << QByteArrayList{"\xe0\xe1.txt"}
                                          << QStringLiteral("*.jpg") << QByteArrayList{"Лето.jpg"};
    }
    void namesThatAreNoTextAreListed() {
        QFETCH(QByteArrayList, rawNames);
        QFETCH(QString, pattern);
        QFETCH(QByteArrayList, listed);
        RawNamesDir dir;
        for (const QByteArray& name : rawNames)
            QVERIFY(WriteRawNamedFile(dir.path(), name));
        WriteBytes(dir.filePath("Лето.jpg"), "x");
        // The folder's name is no UTF-8 either and has no extension, so it must be listed whatever
        // the row's pattern is.
        QVERIFY(MakeRawNamedFolder(dir.path(), "\xd4\xee\xf2\xee"));

        const FolderListing listing = ListFolder(dir.path(), {pattern});

        QByteArrayList names;
        for (const QString& name : listing.files)
            names.append(NativeName(name));
        // Both lists are put in byte order, because this test asks which names are listed and not
        // in what order.
        std::sort(names.begin(), names.end());
        std::sort(listed.begin(), listed.end());
        QCOMPARE(names, listed);
        // A failed QCOMPARE leaves the test, so first() below is never called on an empty list.
        QCOMPARE(listing.folders.size(), 1);
        QCOMPARE(NativeName(listing.folders.first()), QByteArray("\xd4\xee\xf2\xee"));
    }

    // The path is never created. The result is an empty listing, the same as for a folder with
    // nothing in it.
    void aFolderThatCannotBeReadListsNothing() {
        QTemporaryDir dir;
        const FolderListing listing = ListFolder(dir.filePath("нет такой"), {QStringLiteral("*")});
        QVERIFY(listing.files.isEmpty());
        QVERIFY(listing.folders.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "test_folder_listing.moc"
