/*
 * Gives the tests their files and their starting state: it writes and reads files, records a
 * folder tree for comparison, decodes written pages into lines, lists the files expected of an
 * album and sets the program's state back. Failures in writing a file or decoding a page are
 * reported to QtTest from inside the helpers, which then return to the test.
 */
#include "fixtures.h"

#include "jpeg_writer.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <unicode/ucnv.h>

void WriteJpeg(const QString& path, int seed, int width, int height) {
    WriteBytes(path, FlatJpeg(seed, width, height));
}

// A failed check marks the test as failed but leaves only this function; the caller runs on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Keys are relative to the folder and those of folders end in a slash, so a/b.jpg yields a/ and
// a/b.jpg, and trees in two places can be compared directly.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // Hidden brings in dot files; System brings in pipes and broken links, which would otherwise
    // go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        const QFileInfo info = it.fileInfo();
        // A link stands for where it leads; a pipe is never opened.
        if (info.isSymLink())
            files.insert(relative, "link to " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            files.insert(relative + QLatin1Char('/'), {});
        else if (info.isFile())
            files.insert(relative, ReadBytes(path));
        else
            files.insert(relative, "special file");
    }
    return files;
}

// An empty page has no lines and is no failure; a page that cannot be decoded fails the test and
// gives an empty list too.
QStringList PageLines(const QByteArray& bytes) {
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    if (!bytes.endsWith("\r\n")) {
        QTest::qFail("the page does not end in CR LF", __FILE__, __LINE__);
        return lines;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1251", &status);
    // Windows-1251 has one byte per character and each becomes one UTF-16 unit, so the byte count
    // is room enough.
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()),
                                         text.size(), bytes.constData(), bytes.size(), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        QTest::qFail("the page is not Windows-1251", __FILE__, __LINE__);
        return lines;
    }
    text.truncate(length);
    lines = text.split(QStringLiteral("\r\n"));
    // The closing CR LF leaves an empty piece behind it, which is not a line.
    lines.removeLast();
    // The split has used up the CR LF pairs, so a CR or LF still found here stood alone.
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            QTest::qFail("a line end other than CR LF", __FILE__, __LINE__);
    }
    return lines;
}

QStringList AlbumFileNames(int count, bool withThumbnails) {
    QStringList names = {QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"),
                         QStringLiteral("ish-bt.gif"), QStringLiteral("start.htm")};
    for (int k = 1; k <= count; ++k) {
        names << QStringLiteral("n%1.htm").arg(k) << QStringLiteral("n%1.jpg").arg(k);
        if (withThumbnails)
            names << QStringLiteral("n%1-m.jpg").arg(k);
    }
    // Sorted as text, not by number: n10.htm comes before n2.htm, and a folder listing must be
    // sorted the same way to match.
    names.sort();
    return names;
}

QString TestProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

// Clears everything stored under these names, not just the folder.
void ForgetChosenFolder() {
    QSettings(QStringLiteral("KADRIX"), QStringLiteral("KADRIX")).clear();
}

// The reset has to come first: the defaults leave fields such as the album title alone, and a
// reset after them would wipe what they set.
void ResetToFreshStart(const QString& startingFolder) {
    ForgetChosenFolder();
    ResetAlbumState();
    ApplySelectionDefaults(Album, startingFolder);
}
