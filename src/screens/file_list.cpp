#include "screens/file_list.h"

#include <QFontMetrics>
#include <QHash>
#include <QStyledItemDelegate>

// Every row has the size of one given row, the widest name's, so that the
// list lays out a folder of many thousand names without laying out each one.
class OneRowSize : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setRow(int row) { row_ = row; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(row_));
    }

private:
    int row_ = 0;
};

namespace {

// The row whose name is widest, by the sum of its characters' advances: no
// shaping is needed to tell which file name is widest.
int WidestRow(const QStringList& names, const QFontMetrics& metrics) {
    QHash<char16_t, int> advances;
    int widestRow = 0;
    int widest = -1;
    for (int row = 0; row < names.size(); ++row) {
        int width = 0;
        for (const QChar character : names[row]) {
            auto advance = advances.constFind(character.unicode());
            if (advance == advances.cend())
                advance =
                    advances.insert(character.unicode(), metrics.horizontalAdvance(character));
            width += *advance;
        }
        if (width > widest) {
            widest = width;
            widestRow = row;
        }
    }
    return widestRow;
}

} // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent), rowSize_(new OneRowSize(this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(rowSize_);
}

void FileList::showFiles(const QStringList& names) {
    clear();
    rowSize_->setRow(WidestRow(names, fontMetrics()));
    addItems(names);
}

QString FileList::selectedName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}
