#include "platform/desktop/chosen_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QString SettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KADRIX/KADRIX.conf");
}

// The settings file as the program leaves it after choosing `folder`, then
// grown to `size` bytes by a line the program never wrote.
void WriteSettings(const QString& folder, qint64 size) {
    RememberChosenFolder(folder);
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::Append));
    const QByteArray padding = "Padding=";
    QVERIFY(size > file.size() + padding.size() + 1);
    const QByteArray line = padding + QByteArray(size - file.size() - padding.size() - 1, 'x');
    QCOMPARE(file.write(line + '\n'), line.size() + 1);
}

} // namespace

class TestChosenFolder : public QObject {
    Q_OBJECT
private slots:
    void aSettingsFileIsReadUpToItsSizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("used");
        QTest::newRow("small") << qint64(200) << true;
        QTest::newRow("at the limit") << qint64(64 * 1024) << true;
        QTest::newRow("a byte over") << qint64(64 * 1024 + 1) << false;
        QTest::newRow("16 MB") << qint64(16) * 1024 * 1024 << false;
    }

    // An oversized file is not read: the folder it names is not used, and the
    // next folder chosen replaces it with a file of the program's own size.
    void aSettingsFileIsReadUpToItsSizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, used);
        QTemporaryDir dir;
        const QString remembered = dir.path() + QStringLiteral("/Лето/");
        const QString chosen = dir.path() + QStringLiteral("/Зима/");
        QVERIFY(QDir().mkpath(remembered) && QDir().mkpath(chosen));
        WriteSettings(remembered, size);

        QCOMPARE(FolderChosenLast(), used ? std::optional(remembered) : std::nullopt);
        QCOMPARE(QFileInfo(SettingsFile()).size(), size);

        RememberChosenFolder(chosen);
        QCOMPARE(FolderChosenLast(), std::optional(chosen));
        if (!used)
            QVERIFY(QFileInfo(SettingsFile()).size() < 1024);
    }

    // Where the settings file should be there is a pipe, a link to one or a
    // folder: the program starts without a remembered folder instead of
    // waiting on the item for ever, remembers nothing in it, and leaves it as
    // it is.
    void aSettingsItemThatIsNoFileIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to a pipe") << "link";
        QTest::newRow("folder") << "folder";
    }
    void aSettingsItemThatIsNoFileIsLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString chosen = dir.path() + QStringLiteral("/Зима/");
        const QString pipe = dir.path() + QStringLiteral("/pipe");
        QVERIFY(QDir().mkpath(chosen));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString settings = SettingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        if (kind == "pipe")
            QVERIFY(QFile::rename(pipe, settings));
        else if (kind == "link")
            QVERIFY(QFile::link(pipe, settings));
        else
            QVERIFY(QDir().mkdir(settings));

        QCOMPARE(FolderChosenLast(), std::nullopt);
        RememberChosenFolder(chosen);
        QCOMPARE(FolderChosenLast(), std::nullopt);
        const QFileInfo after(settings);
        QCOMPARE(after.isSymLink(), kind == "link");
        QCOMPARE(after.isDir(), kind == "folder");
        QVERIFY(!after.isFile());
    }

    void cleanup() {
        QFile::remove(SettingsFile());
        QDir().rmdir(SettingsFile());
    }
};

QTEST_GUILESS_MAIN(TestChosenFolder)
#include "test_chosen_folder.moc"
