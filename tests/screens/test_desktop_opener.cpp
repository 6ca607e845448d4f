#include "platform/desktop/desktop_open.h"
#include "platform/desktop/widget_services.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The real opener of the program, with the desktop's opener in PATH replaced
// by a script that behaves as the desktop would: it opens the page, finds no
// program for it, or keeps running with the browser it started.
class TestDesktopOpener : public QObject {
    Q_OBJECT

    QTemporaryDir bin;
    QByteArray path;

    void writeOpener(const QByteArray& body) {
        QFile script(bin.path() + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private slots:
    void initTestCase() {
        QVERIFY(bin.isValid());
        path = qgetenv("PATH");
        // Only the script and the shell it runs in are found.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/bin:/usr/bin");
        InstallWidgetServices();
    }
    void cleanupTestCase() { qputenv("PATH", path); }

    void theOpenersVerdictIsTheAnswer_data() {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << QByteArray("echo \"$1\" > \"$(dirname \"$0\")/asked\"; exit 0")
                                << true;
        QTest::newRow("no program for the page") << QByteArray("exit 3") << false;
        QTest::newRow("no browser to start") << QByteArray("exit 4") << false;
        // A browser started in the foreground keeps the opener running.
        QTest::newRow("still running with the browser") << QByteArray("exec sleep 30") << true;
    }
    void theOpenersVerdictIsTheAnswer() {
        QFETCH(QByteArray, opener);
        QFETCH(bool, opened);
        writeOpener(opener);
        QTemporaryDir album;
        const QString page = album.path() + "/Лето у моря/start.htm";
        QCOMPARE(OpenWithDesktop(page), opened);
        if (QTest::currentDataTag() == QByteArray("opened")) {
            QFile asked(bin.path() + "/asked");
            QVERIFY(asked.open(QIODevice::ReadOnly));
            // One argument, the page's address with its name's own bytes.
            QCOMPARE(QUrl::fromEncoded(asked.readAll().trimmed()).toLocalFile(), page);
        }
    }
};

QTEST_MAIN(TestDesktopOpener)
#include "test_desktop_opener.moc"
