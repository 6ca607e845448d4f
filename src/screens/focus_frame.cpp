/*
 * Moves one highlight-coloured frame to whichever given control has the focus and hides it
 * otherwise; as the connection's context, the frame ends the link when destroyed.
 */
#include "screens/focus_frame.h"

#include <QApplication>
#include <QFocusFrame>

void FrameFocusOf(QWidget* screen, const QList<QWidget*>& controls) {
    auto* frame = new QFocusFrame(screen);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Highlight));
    frame->setPalette(colours);
    QObject::connect(qApp, &QApplication::focusChanged, frame,
                     [frame, controls](QWidget*, QWidget* now) {
                         frame->setWidget(controls.contains(now) ? now : nullptr);
                     });
}
