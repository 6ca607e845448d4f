#include "screens/file_list.h"

#include "platform/folder_listing.h"

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::setPath(const QString& folder) {
    path_ = folder;
    refill();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refill();
}

QString FileList::selectedName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileList::refill() {
    clear();
    addItems(ListFiles(path_, pattern_.isEmpty() ? QStringLiteral("*") : pattern_));
}
