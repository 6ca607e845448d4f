#include "screens/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

constexpr int PathRole = Qt::UserRole;

QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const QString& name, const QString& path,
                           const QIcon& icon) {
    auto* item = new QTreeWidgetItem(parent, {name});
    item->setData(0, PathRole, path);
    item->setIcon(0, icon);
    return item;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // A deep chain leaves the names their width, and small icons let the
    // list show some seven rows instead of five.
    setIndentation(8);
    setIconSize(QSize(12, 12));
    // Row heights are not measured row by row in a folder of many subfolders.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Long names scroll sideways instead of being cut short (see showChain).
    header()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { open(item->data(0, PathRole).toString()); });
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem()) {
        open(currentItem()->data(0, PathRole).toString());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

// Opening the current folder chooses it as it stands: a user who starts in
// the photo folder need not leave it and come back.
void FolderList::open(const QString& folder) {
    if (QDir::cleanPath(folder) == path_)
        emit pathChanged(path_);
    else
        setPath(folder);
}

void FolderList::setPath(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (clean == path_)
        return;
    path_ = clean;
    emit pathChanged(path_);
}

void FolderList::showSubfolders(const QStringList& subfolders) {
    clear();
    // The folders from the root down to the current one.
    QStringList chain;
    for (QString folder = path_;;) {
        chain.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    auto* item = new QTreeWidgetItem(this, {QDir::toNativeSeparators(chain.first())});
    item->setData(0, PathRole, chain.first());
    item->setIcon(0, openIcon);
    for (const QString& folder : chain.sliced(1))
        item = AddFolder(item, QFileInfo(folder).fileName(), folder, openIcon);
    const QDir current(path_);
    for (const QString& name : subfolders)
        AddFolder(item, name, current.filePath(name), closedIcon);
    expandAll();
    // As wide as the longest entry, and never narrower than the list, so a
    // selected entry is marked across the whole row.
    setColumnWidth(0, qMax(sizeHintForColumn(0), viewport()->width()));
    markCutNames();
    setCurrentItem(item);
    scrollToItem(item);
}

// A name that runs past the list's right edge has its whole path as its
// tooltip; the list scrolls sideways as well.
void FolderList::markCutNames() {
    const int room = viewport()->width();
    for (QTreeWidgetItem* entry = topLevelItem(0); entry; entry = itemBelow(entry)) {
        int depth = 0;
        for (const QTreeWidgetItem* up = entry->parent(); up; up = up->parent())
            ++depth;
        const int needed = depth * indentation() + iconSize().width() +
                           2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8 +
                           fontMetrics().horizontalAdvance(entry->text(0));
        entry->setToolTip(0, needed > room
                                 ? QDir::toNativeSeparators(entry->data(0, PathRole).toString())
                                 : QString());
    }
}
