// The program as a user's system gets it: installed into a root of its own
// (DESTDIR, prefix /usr) and packed into a .deb. The installed files are
// validated with the desktop's own tools, and the installed program itself
// builds an album on the offscreen platform, walked by the wizard driver
// plugin (wizard_driver.cpp) from inside its process.
#include "fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The title carries Cyrillic letters and a space, so it tests the whole way: percent-encoded in
// the environment, typed by the driver, then used as the album's folder name and looked for on the
// start page.
const QString AlbumTitle = QStringLiteral("Летний отдых");
// The picture test shifts this list by one place modulo 3, so a change in its length has to be
// made there too.
const QStringList ButtonPictures = {QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"),
                                    QStringLiteral("ish-bt.gif")};
const QString AppId = QStringLiteral(KADRIX_APP_ID);

// An exit code of -1 stands for a program that crashed, did not start or ran out of time; the
// output holds both of its streams.
struct Run {
    int exitCode = -1;
    QString output;
};

// Blocks until the program ends. An empty folder leaves the child in the test's own working
// directory.
Run RunProgram(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& folder = QString()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // With the streams merged, what the wizard driver writes on the error stream appears in the
    // message of a failed check.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait also returns false when the program could not be started, so a missing tool ends up
    // here at once and not after two minutes. The second wait collects the killed process before
    // QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, program + QStringLiteral(" did not finish")};
    }
    // The exit code means nothing after a crash, so a crash is turned into -1 and cannot pass for
    // success.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: inside a
// helper it would leave the helper alone and the test would go on. The local copy makes the
// program run once though its result is used twice.
#define VERIFY_RUN(run)                                                                            \
    do {                                                                                           \
        const Run result_ = (run);                                                                 \
        QVERIFY2(result_.exitCode == 0, qPrintable(result_.output));                               \
    } while (false)

} // namespace

// The tests share two roots made once by initTestCase: the installed one and the one unpacked from
// the package. A test that changes a root has to put it back for the rows that follow.
class TestInstalledProgram : public QObject {
    Q_OBJECT

    QTemporaryDir installed;
    // Holds the package and, in its subfolder "root", the unpacked files, so both go away with
    // this one temporary folder.
    QTemporaryDir packed;
    QString unpacked;
    QString package;

private slots:
    // Qt Test runs this before the data functions, which read the paths set here, and runs no test
    // if it fails.
    void initTestCase() {
        QVERIFY(installed.isValid() && packed.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR is put in front of the prefix, so /usr/bin becomes usr/bin inside the temporary
        // folder and the system's own /usr stays untouched. The variable goes to this one child
        // process.
        environment.insert(QStringLiteral("DESTDIR"), installed.path());
        VERIFY_RUN(RunProgram(QStringLiteral(KADRIX_CMAKE),
                              {QStringLiteral("--install"), QStringLiteral(KADRIX_BUILD_DIR),
                               QStringLiteral("--prefix"), QStringLiteral("/usr")},
                              environment));

        VERIFY_RUN(RunProgram(QStringLiteral(KADRIX_CPACK),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                               packed.path(), QStringLiteral("--config"),
                               QStringLiteral(KADRIX_BUILD_DIR "/CPackConfig.cmake")}));
        const QStringList packages =
            QDir(packed.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Checked before first() is called, which needs a list that is not empty. A package split
        // into several would fail here as well.
        QCOMPARE(packages.size(), 1);
        package = packed.filePath(packages.first());
        // dpkg-deb creates this folder itself. Extracting with -x neither installs the package nor
        // runs its scripts, so no root rights are needed.
        unpacked = packed.filePath(QStringLiteral("root"));
        VERIFY_RUN(
            RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, unpacked}));
    }

    // The same files in the installed root and in the package.
    void installsItsFiles_data() {
        QTest::addColumn<QString>("root");
        QTest::newRow("installed") << installed.path();
        QTest::newRow("unpacked package") << unpacked;
    }
    void installsItsFiles() {
        QFETCH(QString, root);
        // The list is complete: 3 files here, 3 pictures and 8 icons make 14, and a file too many
        // fails the test just as a missing one does.
        QStringList expected = {
            QStringLiteral("usr/bin/kadrix"),
            QStringLiteral("usr/share/applications/") + AppId + QStringLiteral(".desktop"),
            QStringLiteral("usr/share/metainfo/") + AppId + QStringLiteral(".metainfo.xml")};
        for (const QString& picture : ButtonPictures)
            expected.append(QStringLiteral("usr/share/kadrix/") + picture);
        // One arg() call fills both places of %1, so 16 gives 16x16.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected.append(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) +
                            AppId + QStringLiteral(".png"));
        QStringList files;
        // Keys that end in a slash are left out, which leaves the files to compare.
        for (auto [path, bytes] : Snapshot(root).asKeyValueRange()) {
            if (!path.endsWith(u'/'))
                files.append(path);
        }
        // The expected list alone is sorted, so the comparison relies on Snapshot giving its keys
        // in ascending order.
        expected.sort();
        QCOMPARE(files, expected);
        // The comparison above sees names and not permissions, so a program installed without its
        // executable bit is caught here.
        QVERIFY(QFileInfo(root + QStringLiteral("/usr/bin/kadrix")).isExecutable());
        // Loading the picture catches an icon put into the folder of another size. A file that
        // cannot be decoded gives an empty size and fails too.
        for (int size : {16, 32, 256}) {
            const QImage icon(root +
                              QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/").arg(size) +
                              AppId + QStringLiteral(".png"));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    void validates_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        const QString share = installed.path() + QStringLiteral("/usr/share/");
        QTest::newRow("desktop entry")
            << "desktop-file-validate"
            << QStringList{share + QStringLiteral("applications/") + AppId + ".desktop"};
        // With --no-net the result does not depend on whether the addresses in the metainfo can be
        // reached.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net",
                                                 share + "metainfo/" + AppId + ".metainfo.xml"};
        // The metainfo, its desktop entry and its icon found together.
        QTest::newRow("installed tree")
            << "appstreamcli" << QStringList{"validate-tree", "--no-net", installed.path()};
    }
    void validates() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        // A missing tool fails the test instead of skipping it, so the validation cannot drop out
        // unnoticed.
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QFAIL(qPrintable(tool + QStringLiteral(" is missing: run scripts/setup.sh test")));
        VERIFY_RUN(RunProgram(tool, arguments));
    }

    // Reads the Depends field from the package's control data, without unpacking or installing
    // anything.
    void packageDependsOnWhatTheProgramLinks() {
        const Run depends =
            RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, "Depends"});
        QCOMPARE(depends.exitCode, 0);
        // The names are searched for as parts of the field, so version conditions and endings do
        // not matter: "libicu" also matches a package name that goes on with a number.
        for (const char* name : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libicu", "libc6",
                                 "libstdc++6", "fonts-liberation"})
            QVERIFY2(depends.output.contains(QLatin1String(name)), qPrintable(depends.output));
    }

    // The installed program takes the button pictures from ../share/kadrix,
    // or from beside itself where they lie there too.
    void buildsAnAlbum_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("picturesBeside");
        QTest::newRow("installed") << installed.path() << false;
        QTest::newRow("unpacked package") << unpacked << false;
        QTest::newRow("pictures beside the program first") << installed.path() << true;
    }
    // Runs the program in a fresh photo folder and compares the album byte for byte with the
    // photos and with the pictures it should have picked.
    void buildsAnAlbum() {
        QFETCH(QString, root);
        QFETCH(bool, picturesBeside);
        const QString program = root + QStringLiteral("/usr/bin/kadrix");
        const QString share = root + QStringLiteral("/usr/share/kadrix/");
        // Beside the program each picture stands under another's name, so the
        // album shows where each one came from.
        QMap<QString, QString> sources;
        // For k = 0 the file back-bt.gif beside the program gets the bytes of for-bt.gif; for k =
        // 2 the index wraps round and ish-bt.gif gets those of back-bt.gif. The map remembers
        // which file the album's picture has to equal.
        for (int k = 0; k < ButtonPictures.size(); ++k) {
            const QString& name = ButtonPictures[k];
            sources[name] = share + name;
            if (picturesBeside) {
                const QString beside = root + QStringLiteral("/usr/bin/") + name;
                // QFile::copy does not overwrite, so a leftover file would make the copy fail.
                QFile::remove(beside);
                QVERIFY(QFile::copy(share + ButtonPictures[(k + 1) % 3], beside));
                sources[name] = beside;
            }
        }
        // Runs on a failed check below as well, since that is an early return. In rows that put
        // nothing beside the program the removal simply finds no file.
        auto removeBeside = qScopeGuard([&] {
            for (const QString& name : ButtonPictures)
                QFile::remove(root + QStringLiteral("/usr/bin/") + name);
        });

        QTemporaryDir home;
        const QString photos = home.filePath(QStringLiteral("Фото"));
        QVERIFY(QDir().mkpath(photos));
        WriteJpeg(photos + QStringLiteral("/a.jpg"), 1);
        WriteJpeg(photos + QStringLiteral("/b.jpg"), 2);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display, so the test also runs where no desktop is.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KADRIX_DRIVER_PLUGINS));
        // The part before the colon names the plugin, the rest is its argument. In
        // percent-encoding the title is plain ASCII, and its space becomes %20.
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                           QStringLiteral("kadrixwizard:") +
                               QString::fromLatin1(QUrl::toPercentEncoding(AlbumTitle)));
        // The photo folder is the working folder because the walk chooses the folder the program
        // starts in. A step that fails ends the program with code 3, which this check reports
        // together with the reason.
        VERIFY_RUN(RunProgram(program, {}, environment, photos));

        const QString album = photos + u'/' + AlbumTitle + u'/';
        // Two photos give a page and a picture each; with the start page and the three buttons
        // that makes 8 files, and nothing else may lie in the album.
        QStringList expected = {"n1.htm", "n1.jpg", "n2.htm", "n2.jpg", "start.htm"};
        expected += ButtonPictures;
        expected.sort();
        QCOMPARE(QDir(album).entryList(QDir::Files, QDir::Name), expected);
        // Equal bytes show that the photos were copied as they are and numbered in the order of
        // their names: a.jpg became n1.jpg, b.jpg became n2.jpg.
        QCOMPARE(ReadBytes(album + QStringLiteral("n1.jpg")), ReadBytes(photos + "/a.jpg"));
        QCOMPARE(ReadBytes(album + QStringLiteral("n2.jpg")), ReadBytes(photos + "/b.jpg"));
        for (const QString& name : ButtonPictures)
            QVERIFY2(ReadBytes(album + name) == ReadBytes(sources[name]), qPrintable(name));
        QVERIFY(PageLines(ReadBytes(album + "start.htm")).join(u'\n').contains(AlbumTitle));
    }
};

QTEST_MAIN(TestInstalledProgram)
#include "test_installed_program.moc"
