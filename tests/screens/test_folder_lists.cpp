// The selection screen's folder and file lists, filled from one listing of
// the folder per change.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/file_list.h"
#include "screens/folder_list.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the direct children of the current item are read, in tree order. With no current item the
// result is empty, so a comparison fails instead of a null pointer being followed.
QStringList Subfolders(const FolderList* list) {
    QStringList names;
    const QTreeWidgetItem* current = list->currentItem();
    for (int i = 0; current && i < current->childCount(); ++i)
        names.append(current->child(i)->text(0));
    return names;
}

} // namespace

class TestFolderLists : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test and data row, also when a failed check has returned early,
    // so no screen is left open for the next one.
    void cleanup() { CloseAllScreens(); }

    // The order a file manager shows, in both lists; the count follows the
    // same listing.
    void folderChangeShowsTheListingInDisplayOrder() {
        QTemporaryDir root;
        // The screen opens on this folder, not on the photo folder, so setPath() below is a real
        // change of folder.
        const QString start = root.filePath("Старт");
        const QString photos = root.filePath("Фото");
        QVERIFY(QDir().mkpath(start));
        // In plain character order "Поездка 10" and "Ясли" would both precede "поездка 9"; the
        // order expected below ignores case and compares 9 and 10 as numbers.
        for (const char* name : {"Фото/Поездка 10", "Фото/поездка 9", "Фото/Ёлки", "Фото/Ясли"})
            QVERIFY(QDir(root.path()).mkpath(QString::fromUtf8(name)));
        for (const char* name :
             {"IMG_10.JPG", "IMG_2.JPG", "img_1.jpg", "Яблоко.jpg", "Ёлка.jpg", "заметки.txt"})
            WriteBytes(photos + "/" + QString::fromUtf8(name), "x");
        PlatformRecorder recorder;
        QVERIFY(QDir::setCurrent(start));
        ForgetChosenFolder();
        ResetAlbumState();
        FormV* screen = ShowSelectionScreen();
        auto* folders = Find<FolderList>(screen, "Dir1");

        folders->setPath(photos);

        QCOMPARE(Items(Find<FileList>(screen, "File1")),
                 QStringList({"Ёлка.jpg", "Яблоко.jpg", "img_1.jpg", "IMG_2.JPG", "IMG_10.JPG"}));
        QCOMPARE(Subfolders(folders), QStringList({"Ёлки", "поездка 9", "Поездка 10", "Ясли"}));
        // Six files were written and "заметки.txt" is not a photo, which leaves 5.
        QCOMPARE(Album.PhotoCount, 5);
        QVERIFY(recorder.messages.isEmpty());
    }

    // Every row takes the widest name's size, wherever that name stands, so
    // that no name is cut and the list scrolls sideways to it.
    void theWidestNameSetsTheRowSize_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("widest");
        const QString longName = QStringLiteral("Очень длинное имя снимка с моря и гор.jpg");
        QTest::newRow("widest in the middle") << QStringList{"a.jpg", longName, "b.jpg"} << 1;
        QTest::newRow("widest last") << QStringList{"a.jpg", "b.jpg", longName} << 2;
        // More characters, yet narrower.
        QTest::newRow("wide letters against many narrow ones")
            << QStringList{"iiiiiiiiiiiiiiiiiiiiiiiiiiiiii.jpg", "ШЩЖШЩЖШЩЖШЩЖШЩЖШЩЖ.jpg"} << 1;
    }
    void theWidestNameSetsTheRowSize() {
        QFETCH(QStringList, names);
        QFETCH(int, widest);
        FileList list;
        list.resize(161, 136);
        list.show();
        // A short listing comes first, so a row size kept from it would show in the checks after
        // the second call.
        list.showFiles({"first.jpg"});
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        list.showFiles(names);
        // Lets pending layout work run before the rows are measured.
        QCoreApplication::processEvents();

        // Measuring with the list's own font keeps the check free of fixed pixel counts. `widest`
        // must be a valid index into `names`.
        const int needed = list.fontMetrics().horizontalAdvance(names[widest]);
        for (int row = 0; row < names.size(); ++row)
            QVERIFY(list.visualItemRect(list.item(row)).width() > needed);
        // A range above zero means the rows are wider than the 161-pixel list can show.
        QVERIFY(list.horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(TestFolderLists)
#include "test_folder_lists.moc"
