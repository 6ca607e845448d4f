/*
 * Checks how a page gets to the disk, and how numbers and colours are put into its text.
 * OpenPageFile starts a page under a temporary name beside the real one, WriteLine adds to
 * whichever page is open, ClosePageFile ends it, and Publish on the PendingFiles gives it its real
 * name. WriteLine takes no file, so one page is open at a time and the calls must come in that
 * order. A FileResult is empty on success and otherwise holds the path and the reason.
 */
#include "fixtures.h"
#include "format/page_text.h"
#include "generate/page_writer.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/written_files.h"
#include "small_disk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Every entry of the folder, hidden ones included, by name.
QStringList EntriesOf(const QString& folder) {
    // On Unix, QDir lists pipes and dangling links only with the System flag; without it, the rows
    // that use them would miss the held entry.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    // Sorted the same way as the lists it is compared with.
    names.sort();
    return names;
}

} // namespace

class TestPageWriter : public QObject {
    Q_OBJECT
private slots:
    // Each test's pages are its own, as each build's are.
    void init() { ForgetWrittenFiles(); }

    // Covers an empty line, a lone space, Cyrillic, a line break inside the text and characters
    // the code page lacks.
    void writesEachLineInWindows1251WithCrLf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("n1.htm"));
        PendingFiles pending;
        QVERIFY(!OpenPageFile(path, pending));
        WriteLine(QString());
        WriteLine(QStringLiteral(" "));
        WriteLine(QStringLiteral("На исходную"));
        // The inner CR LF passes through unchanged, so one call yields two lines.
        WriteLine(QStringLiteral("первая\r\nвторая"));
        // Neither é nor the emoji exists in Windows-1251, so each becomes a decimal reference:
        // U+00E9 is 233 and U+1F600 is 128512. The emoji takes two UTF-16 units but must give a
        // single reference.
        WriteLine(QStringLiteral("café 😀"));
        QVERIFY(!ClosePageFile());
        QVERIFY(!pending.Publish());
        QCOMPARE(ReadBytes(path),
                 QByteArray("\r\n"
                            " \r\n"
                            "\xCD\xE0 \xE8\xF1\xF5\xEE\xE4\xED\xF3\xFE\r\n"
                            "\xEF\xE5\xF0\xE2\xE0\xFF\r\n\xE2\xF2\xEE\xF0\xE0\xFF\r\n"
                            "caf&#233; &#128512;\r\n"));
        // After Publish the temporary name is gone and only the page remains.
        QCOMPARE(EntriesOf(dir.path()), QStringList{QStringLiteral("n1.htm")});
    }

    // An existing page keeps its bytes until the new one takes its name whole.
    void replacesAnExistingPageWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.htm"));
        // The old page is much longer than the new one, so any tail left from it would show in the
        // last comparison.
        WriteBytes(path, QByteArray(4096, 'x'));
        PendingFiles pending;
        QVERIFY(!OpenPageFile(path, pending));
        WriteLine(QStringLiteral("<html>"));
        QVERIFY(!ClosePageFile());
        // Closing the page is not enough to replace the old one; that happens in Publish.
        QCOMPARE(ReadBytes(path), QByteArray(4096, 'x'));
        QVERIFY(!pending.Publish());
        QCOMPARE(ReadBytes(path), QByteArray("<html>\r\n"));
    }

    // A failure names the page as the user knows it, never the file written beside it.
    void reportsAFileThatCannotBeCreated() {
        QTemporaryDir dir;
        // The folder "missing" does not exist, so no file can be created in it.
        const QString path = dir.filePath(QStringLiteral("missing/n1.htm"));
        PendingFiles pending;
        const FileResult failure = OpenPageFile(path, pending);
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        QVERIFY(!failure->reason.isEmpty());
        // Nothing is left open: the next page opens normally.
        QVERIFY(!OpenPageFile(dir.filePath(QStringLiteral("n2.htm")), pending));
        QVERIFY(!ClosePageFile());
    }

    // A disk that fills up while the page is written: the failure is reported
    // in Russian, whatever the system's locale, and nothing is left behind.
    void reportsAFullDisk() {
        SmallDisk disk(64 * 1024);
        // Where the small disk cannot be mounted, the test is skipped with the reason rather than
        // failed.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.path() + QStringLiteral("n1.htm");
        PendingFiles pending;
        QVERIFY(!OpenPageFile(path, pending));
        // Each line is 21 characters plus CR LF, so 20000 of them come to 460,000 bytes, well over
        // 64 * 1024. WriteLine's outcome is not looked at; the failure is expected from
        // ClosePageFile.
        for (int i = 0; i < 20000; ++i)
            WriteLine(QStringLiteral("<TR><TD  width=\"803\">"));
        const FileResult failure = ClosePageFile();
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        QCOMPARE(failure->reason, QStringLiteral("На диске не осталось места."));
        // Checked without Publish and while pending still exists, so the unfinished file must be
        // gone by the time ClosePageFile returns.
        QCOMPARE(EntriesOf(disk.path()), QStringList());
    }

    // Whatever holds the name the page is first written under (a user's
    // file, a link, a pipe, a folder) is passed by and stays as it is;
    // nothing outside is written and nothing waits for a reader.
    void passesByANameThatIsHeld_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file of the user's") << "file";
        QTest::newRow("a link to a file outside") << "link";
        QTest::newRow("a dangling link") << "dangling";
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a folder") << "folder";
    }
    void passesByANameThatIsHeld() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        WriteBytes(outside, "keep me");
        const QString path = dir.filePath(QStringLiteral("start.htm"));
        // Attempt 0 is the first name tried for the page; taking it makes OpenPageFile move on to
        // another.
        const QString held = FreshPathFor(path, 0);
        // The links would lead a careless write out to another file, and opening the pipe for
        // writing would block until someone read from it.
        if (kind == QLatin1String("file"))
            WriteBytes(held, "the user's");
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside, held));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")), held));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0644), 0);
        else
            QVERIFY(QDir().mkdir(held));
        // Taken with the held entry in place, so the later comparison also shows that it is still
        // there.
        const QStringList before = EntriesOf(dir.path());

        PendingFiles pending;
        QVERIFY(!OpenPageFile(path, pending));
        WriteLine(QStringLiteral("<html>"));
        QVERIFY(!ClosePageFile());
        const FileResult failure = pending.Publish();
        QVERIFY2(!failure, qPrintable(failure ? FailureText(*failure) : QString()));

        QCOMPARE(ReadBytes(path), QByteArray("<html>\r\n"));
        // Exactly one entry may be added, start.htm; a leftover under a second temporary name
        // would fail the comparison.
        QStringList after = before;
        after.append(QStringLiteral("start.htm"));
        after.sort();
        QCOMPARE(EntriesOf(dir.path()), after);
        QCOMPARE(ReadBytes(outside), QByteArray("keep me"));
        if (kind == QLatin1String("file"))
            QCOMPARE(ReadBytes(held), QByteArray("the user's"));
        // Writing through the dangling link would have created its target.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone.txt"))));
    }

    void numberText_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("0");
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("10") << 10 << QStringLiteral("10");
        QTest::newRow("40") << 40 << QStringLiteral("40");
    }
    void numberText() {
        QFETCH(int, number);
        QFETCH(QString, text);
        // The column holds an int, so the value is narrowed to qint16 for the call; the rows all
        // fit.
        QCOMPARE(NumberText(static_cast<qint16>(number)), text);
    }

    void colourText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("text");
        QTest::newRow("white") << 255 << 255 << 255 << QStringLiteral("#FFFFFF");
        QTest::newRow("black") << 0 << 0 << 0 << QStringLiteral("#000000");
        // Each component gives two uppercase hexadecimal digits: 0 is 00, 128 is 80 and 255 is FF.
        QTest::newRow("uppercase digits") << 0 << 128 << 255 << QStringLiteral("#0080FF");
        QTest::newRow("leading zeros") << 10 << 11 << 12 << QStringLiteral("#0A0B0C");
        // Three different values show the order: with blue first, the result would be #01100F.
        QTest::newRow("red first") << 15 << 16 << 1 << QStringLiteral("#0F1001");
    }
    void colourText() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, text);
        QCOMPARE(ColourText(red, green, blue), text);
    }
};

QTEST_GUILESS_MAIN(TestPageWriter)
#include "test_page_writer.moc"
