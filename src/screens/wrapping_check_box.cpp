/*
 * Paints in two passes: the style draws the indicator without text, then the caption is drawn
 * word-wrapped in the space to its right.
 */
#include "screens/wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrappingCheckBox::WrappingCheckBox(QWidget* parent) : QCheckBox(parent) {}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied after the copy, so the style draws no caption of its own beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // QRect::right() is the last pixel inside, hence the + 1: an indicator 13 wide at x 0 with a
    // gap of 4 starts the text at 17.
    const QRect textBox = rect().adjusted(indicator.right() + 1 + gap, 0, 0, 0);
    painter.drawItemText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         option.palette, isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame follows the wrapped text, not the whole widget.
        focus.rect = painter.boundingRect(
            textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
