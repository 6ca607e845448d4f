#include "collect/source_folder.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "loop_disk.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

// What a power cut leaves on a real ext4 disk: an album is on the disk
// before it is reported done, and in place its pages are on the disk before
// the first photo takes its new name, so that no page is found empty under
// a complete name.
namespace {

const QStringList Order = {QStringLiteral("n2.jpg"), QStringLiteral("n1.jpg"),
                           QStringLiteral("Мост.JPG")};

// The same path on the disk found after the cut.
QString OnCutDisk(const LoopDisk& disk, const QString& cut, const QString& path) {
    return cut + path.mid(disk.path().size());
}

QMap<QString, QByteArray> Pages(const QString& folder) {
    QMap<QString, QByteArray> pages;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files))
        pages[name] = ReadBytes(folder + name);
    return pages;
}

} // namespace

class TestPowerCut : public QObject {
    Q_OBJECT

private slots:
    // The moment «Генерация выполнена» would be shown, the power goes.
    void aFinishedAlbumIsOnTheDisk_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keep mode") << true;
        QTest::newRow("in place") << false;
    }
    void aFinishedAlbumIsOnTheDisk() {
        QFETCH(bool, keep);
        LoopDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        SourceFixture fixture(Order, true, keep, disk.path());
        ::sync(); // the folder as the user had it
        PlatformRecorder recorder;

        const BuildOutcome outcome = BuildAlbum(Album);
        const QString cut = disk.mountAfterPowerCut();

        QVERIFY2(!outcome, qPrintable(ProblemText(outcome)));
        QVERIFY2(!cut.isEmpty(), qPrintable(disk.why()));
        const QMap<QString, QByteArray> album = Snapshot(Album.AlbumFolder);
        QCOMPARE(album.keys(), AlbumFileNames(3, true));
        QCOMPARE(Snapshot(OnCutDisk(disk, cut, Album.AlbumFolder)), album);
    }

    // The process ends at each rename in turn and the power goes with it;
    // on the disk the pages are whole, and choosing the folder again gives
    // every photo its new name.
    void aCutAmongTheRenamesLeavesWholePages_data() {
        QTest::addColumn<int>("crashAt");
        // The four pages, the journal, six first steps, the journal again,
        // four second steps, the folder's new name.
        for (int step = 1; step <= PageRenames(3) + 13; ++step)
            QTest::addRow("before rename %d", step) << step;
    }
    void aCutAmongTheRenamesLeavesWholePages() {
        QFETCH(int, crashAt);
        LoopDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        SourceFixture fixture(Order, true, false, disk.path());
        QList<QByteArray> photos;
        QList<QByteArray> thumbs;
        for (int k = 1; k <= 3; ++k) {
            photos.append(ReadBytes(Album.ImagePaths[k]));
            thumbs.append(ReadBytes(Album.ThumbPaths[k]));
        }
        ::sync();

        QVERIFY(BuildEndedAtRename(fixture.source, true, Order, crashAt));
        const QMap<QString, QByteArray> pages = Pages(fixture.source);
        const QString cut = disk.mountAfterPowerCut();

        QVERIFY2(!cut.isEmpty(), qPrintable(disk.why()));
        // Cut while the pages take their names: each is whole or not there yet.
        const int named = std::min(crashAt - 1, PageRenames(3));
        QCOMPARE(pages.size(), named);
        const QString folder = OnCutDisk(disk, cut, fixture.source);
        const QMap<QString, QByteArray> pagesOnDisk = Pages(folder);
        if (named < PageRenames(3)) {
            for (auto page = pagesOnDisk.cbegin(); page != pagesOnDisk.cend(); ++page)
                QCOMPARE(page.value(), pages.value(page.key()));
        } else {
            QCOMPARE(pagesOnDisk, pages);
        }
        const bool journal = QFileInfo::exists(folder + RenameJournalName);
        PlatformRecorder recorder;
        ResetToFreshStart();
        FolderChange(Album, folder);
        QCOMPARE(recorder.messages.size(), journal ? 1 : 0);
        if (!journal && QFileInfo::exists(folder + Order[2])) {
            // Cut before the journal was on the disk: the photos keep their names.
            for (int k = 1; k <= 3; ++k)
                QCOMPARE(ReadBytes(folder + Order[k - 1]), photos[k - 1]);
            return;
        }
        VerifyPhotosUnderNewNames(folder, photos, thumbs);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == BuildChildArgument)
        return RunBuildChild(app.arguments());
    TestPowerCut test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_power_cut.moc"
