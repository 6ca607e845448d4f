#include "screens/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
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
    setIndentation(12);
    // Row heights are not measured row by row in a folder of many subfolders.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Long names scroll sideways instead of being cut short (see showChain).
    header()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { open(item->data(0, PathRole).toString()); });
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
    setCurrentItem(item);
    scrollToItem(item);
}
