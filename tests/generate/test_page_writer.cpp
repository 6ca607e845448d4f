/*
 * Checks the page writer by writing pages to real files and comparing the bytes found there, and
 * checks the number and colour texts that pages use. OpenPageFile and ClosePageFile return a
 * FileResult that is empty on success, so a negated check means that the step worked. The writer
 * holds the current page itself: WriteLine and ClosePageFile take no handle, so the order open,
 * write, close matters. On failure the result carries the path that was asked for and a reason to
 * show the user.
 */
#include "fixtures.h"
#include "format/page_text.h"
#include "generate/page_writer.h"
#include "small_disk.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestPageWriter : public QObject {
    Q_OBJECT
private slots:
    // A break inside a line stays as it is, and one CR LF is added after the text. A character
    // that Windows-1251 lacks becomes a decimal reference: é is U+00E9, so &#233;, and the emoji
    // is U+1F600, so a single &#128512; although QString stores it as two UTF-16 units.
    void writesEachLineInWindows1251WithCrLf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("n1.htm"));
        QVERIFY(!OpenPageFile(path));
        WriteLine(QString());
        WriteLine(QStringLiteral(" "));
        WriteLine(QStringLiteral("На исходную"));
        WriteLine(QStringLiteral("первая\r\nвторая"));
        WriteLine(QStringLiteral("café 😀"));
        QVERIFY(!ClosePageFile());
        QCOMPARE(ReadBytes(path),
                 QByteArray("\r\n"
                            " \r\n"
                            "\xCD\xE0 \xE8\xF1\xF5\xEE\xE4\xED\xF3\xFE\r\n"
                            "\xEF\xE5\xF0\xE2\xE0\xFF\r\n\xE2\xF2\xEE\xF0\xE0\xFF\r\n"
                            "caf&#233; &#128512;\r\n"));
    }

    // The new page is 8 bytes long, so without emptying the file first 4088 of the old 'x' bytes
    // would remain after it.
    void emptiesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.htm"));
        WriteBytes(path, QByteArray(4096, 'x'));
        QVERIFY(!OpenPageFile(path));
        WriteLine(QStringLiteral("<html>"));
        QVERIFY(!ClosePageFile());
        QCOMPARE(ReadBytes(path), QByteArray("<html>\r\n"));
    }

    // The folder "missing" is never made, so the file cannot be created in it.
    void reportsAFileThatCannotBeCreated() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/n1.htm"));
        const FileResult failure = OpenPageFile(path);
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        QVERIFY(!failure->reason.isEmpty());
        // Nothing is left open: the next page opens normally.
        QVERIFY(!OpenPageFile(dir.filePath(QStringLiteral("n2.htm"))));
        QVERIFY(!ClosePageFile());
    }

    // A disk that fills up while the page is written: the failure is reported
    // in Russian, whatever the system's locale.
    void reportsAFullDisk() {
        // Each line is 21 characters plus CR LF, so 20000 lines make 460000 bytes, about seven
        // times the 65536 asked for here.
        SmallDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.path() + QStringLiteral("n1.htm");
        QVERIFY(!OpenPageFile(path));
        for (int i = 0; i < 20000; ++i)
            WriteLine(QStringLiteral("<TR><TD  width=\"803\">"));
        // The loop checks nothing after each WriteLine, so closing has to report the failure,
        // including one met by an earlier write.
        const FileResult failure = ClosePageFile();
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        QCOMPARE(failure->reason, QStringLiteral("На диске не осталось места."));
    }

    // A page never goes through a link or into a pipe: outside data stays
    // untouched and nothing waits for a reader.
    void writesOnlyIntoRegularFiles_data() {
        // The kind selects what is put at the page's path, and the holder is the part of the
        // reason that must name it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("holder");
        QTest::newRow("a link to a file outside") << "link"
                                                  << "символическая ссылка";
        QTest::newRow("a dangling link") << "dangling"
                                         << "символическая ссылка";
        QTest::newRow("a named pipe") << "pipe"
                                      << "особый файл (канал, сокет или устройство)";
        QTest::newRow("a folder") << "folder"
                                  << "папка";
    }
    void writesOnlyIntoRegularFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, holder);
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        WriteBytes(outside, "keep me");
        const QString path = dir.filePath(QStringLiteral("start.htm"));
        // Each branch occupies start.htm before the writer sees it; the last one makes a folder of
        // that name.
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside, path));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")), path));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("start.htm")));

        // The open itself must refuse. A plain blocking open of the pipe for writing would wait
        // here for a reader, and the test would hang.
        const FileResult failure = OpenPageFile(path);
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        QVERIFY2(failure->reason.contains(holder), qPrintable(failure->reason));
        QCOMPARE(ReadBytes(outside), QByteArray("keep me"));
        // Creating a file through the dangling link would have made its target, gone.txt.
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
        // The column is int because QFETCH needs the column's exact type; the value is narrowed
        // only for the call. The result has no padding or sign.
        QCOMPARE(NumberText(static_cast<qint16>(number)), text);
    }

    void colourText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("text");
        QTest::newRow("white") << 255 << 255 << 255 << QStringLiteral("#FFFFFF");
        QTest::newRow("black") << 0 << 0 << 0 << QStringLiteral("#000000");
        QTest::newRow("uppercase digits") << 0 << 128 << 255 << QStringLiteral("#0080FF");
        QTest::newRow("leading zeros") << 10 << 11 << 12 << QStringLiteral("#0A0B0C");
        // Three different values show the channel order: 15, 16, 1 gives 0F, 10, 01, while blue
        // first would give #01100F.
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
