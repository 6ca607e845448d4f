#include "screens/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace {

// The window manager's frame, known once the screen was shown; before that
// a title bar and thin borders are allowed for.
QMargins FrameOf(const QWidget* screen) {
    const QRect frame = screen->frameGeometry();
    const QRect inside = screen->geometry();
    if (frame != inside)
        return {inside.left() - frame.left(), inside.top() - frame.top(),
                frame.right() - inside.right(), frame.bottom() - inside.bottom()};
    const int border = 4;
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    return {border, title, border, border};
}

// The controls go into a scroll area that fills the screen.
void ScrollControls(QWidget* screen, const QSize& shown) {
    const QSize designed = screen->size();
    auto* content = new QWidget;
    for (QObject* child : screen->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setHidden(hidden);
    }
    content->setFixedSize(designed);
    auto* scroll = new QScrollArea(screen);
    scroll->setFrameShape(QFrame::NoFrame);
    // The screen's own background shows through, the album colour included.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    screen->setMinimumSize(0, 0);
    screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    screen->setFixedSize(shown);
    scroll->setGeometry(screen->rect());
}

} // namespace

void FitIntoScreen(QWidget* screen) {
    const QScreen* display = screen->screen();
    if (!display)
        return;
    const QRect area = display->availableGeometry();
    const QMargins frame = FrameOf(screen);
    const QSize room = area.size().shrunkBy(frame);
    const QSize designed = screen->size();
    if ((designed.width() > room.width() || designed.height() > room.height()) &&
        !screen->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Room for the bar of the other direction, where the area has it,
        // so that one direction cut does not cut the other.
        const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QSize shown = designed;
        if (designed.height() > room.height())
            shown.rwidth() += bar;
        if (designed.width() > room.width())
            shown.rheight() += bar;
        ScrollControls(screen, shown.boundedTo(room));
    }
    // Moved in where it would stand partly outside.
    const QSize whole = screen->size().grownBy(frame);
    QPoint at = screen->pos();
    at.setX(qBound(area.left(), at.x(), area.right() + 1 - whole.width()));
    at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - whole.height()));
    screen->move(at);
}
