#include "screens/photo_place_list.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

PhotoPlaceList::PhotoPlaceList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // A drag near the top or bottom edge scrolls the list, so a photo goes
    // from the last place to the first in one move.
    setAutoScroll(true);
    setAutoScrollMargin(24);
}

// The rows themselves never move: the photo does, in the record. The drop is
// taken without a move action, so the drag removes no row when it ends.
void PhotoPlaceList::dropEvent(QDropEvent* event) {
    const QStringList ours = model()->mimeTypes();
    if (ours.isEmpty() || !event->mimeData()->hasFormat(ours.first()) || currentRow() < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    dropSelectedAt(event->position().toPoint());
}

void PhotoPlaceList::dropSelectedAt(const QPoint& position) {
    const int onRow = indexAt(position).row();
    // Below the last row is the last place.
    emit moveRequested(currentRow(), onRow < 0 ? count() - 1 : onRow);
}

void PhotoPlaceList::keyPressEvent(QKeyEvent* event) {
    // Arrows on a keypad carry its modifier too.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && currentRow() >= 0) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Home:
            emit moveRequested(currentRow(), 0);
            return;
        case Qt::Key_Down:
        case Qt::Key_End:
            emit moveRequested(currentRow(), count() - 1);
            return;
        default:
            break;
        }
    }
    QListWidget::keyPressEvent(event);
}
