/*
 * Drives the wizard by looking up the open form, finding a control on it by name and sending that
 * control input. Each public step fetches its form again, so the steps keep no state here and
 * depend on the matching screen being open. A failed check leaves just the function it stands in,
 * so the caller has to look for the failure before taking the next step.
 */
#include "wizard_walk.h"

#include "screen_fixture.h"
#include "screens/file_list.h"
#include "screens/folder_list.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "user_typing.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

FormV* Selection() {
    FormV* screen = SelectionScreenIfOpen();
    if (!screen)
        QTest::qFail("the selection screen is not open", __FILE__, __LINE__);
    return screen;
}

FormP* Preparation() {
    FormP* screen = PreparationScreenIfOpen();
    if (!screen)
        QTest::qFail("the preparation screen is not open", __FILE__, __LINE__);
    return screen;
}

FormG* Generation() {
    FormG* screen = GenerationScreenIfOpen();
    if (!screen)
        QTest::qFail("the generation screen is not open", __FILE__, __LINE__);
    return screen;
}

// Scrolls first because the click goes to the item's centre in viewport coordinates, which for a
// scrolled-out item would lie outside the visible area.
void ClickItem(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

void OpenFolder(const QString& folder) {
    auto* list = Find<FolderList>(Selection(), "Dir1");
    // Cleaning drops the trailing '/', which would otherwise defeat the comparison with the list's
    // path.
    const QString target = QDir::cleanPath(folder);
    // The screen comes back at the folder chosen last: nothing to walk.
    if (target == list->path())
        return;
    // The added '/' keeps a sibling out: "/a/bc" is not below "/a/b".
    QVERIFY2(target.startsWith(list->path() + QLatin1Char('/')), qPrintable(target));
    // The names are worked out once, before clicks change the path: from "/tmp/x", the target
    // "/tmp/x/a/b" gives "a", then "b".
    for (const QString& name : target.sliced(list->path().size() + 1).split(QLatin1Char('/'))) {
        // The current folder's subfolders hang below it.
        QTreeWidgetItem* current = list->currentItem();
        QVERIFY(current);
        QTreeWidgetItem* entry = nullptr;
        for (int i = 0; i < current->childCount() && !entry; ++i) {
            if (current->child(i)->text(0) == name)
                entry = current->child(i);
        }
        QVERIFY2(entry, qPrintable(name));
        list->scrollToItem(entry);
        // A widget's double click arrives after the first click's press and release.
        const QPoint spot = list->visualItemRect(entry).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, spot);
    }
    QCOMPARE(list->path(), target);
}

void ClickFile(const QString& name) {
    auto* list = Find<FileList>(Selection(), "File1");
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    // Exactly one match is required, so first() never meets an empty list.
    QCOMPARE(items.size(), 1);
    ClickItem(list, items.first());
}

void SetUp(const QString& title) {
    FormV* screen = Selection();
    TypeOver(Find<QLineEdit>(screen, "Text2"), title);
    Click(screen, "Command2");
}

void SelectPlace(int place) {
    auto* list = Find<QListWidget>(Preparation(), "List1");
    QVERIFY(place >= 1 && place <= list->count());
    // Places count from 1 and rows from 0, so place 1 is row 0.
    ClickItem(list, list->item(place - 1));
    QCOMPARE(list->currentRow(), place - 1);
}

void TypePhotoTexts(const QString& title, const QString& comment) {
    FormP* screen = Preparation();
    TypeOver(Find<QLineEdit>(screen, "Text1"), title);
    TypeOver(Find<QPlainTextEdit>(screen, "Text2"), comment);
}

void PickColour(const QColor& colour) {
    FormG* screen = Generation();
    // A bar at the top gives the full component.
    Find<QScrollBar>(screen, "VScroll1")->setValue(255 - colour.red());
    // A green of 200 sets the bar to 55.
    Find<QScrollBar>(screen, "VScroll2")->setValue(255 - colour.green());
    Find<QScrollBar>(screen, "VScroll3")->setValue(255 - colour.blue());
}

void TypeDescription(const QString& description) {
    TypeOver(Find<QPlainTextEdit>(Generation(), "Text1"), description);
}
