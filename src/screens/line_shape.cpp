#include "screens/line_shape.h"

#include <QPainter>

LineShape::LineShape(QWidget* parent) : QWidget(parent) {
    // A line is decoration: clicks reach whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::setAscending(bool ascending) {
    ascending_ = ascending;
    update();
}

void LineShape::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void LineShape::setThickness(int thickness) {
    thickness_ = thickness;
    update();
}

QLine LineShape::segment() const {
    const QRect box = geometry();
    // A straight line is as thick as its box is wide (or high).
    const int right = width() <= thickness_ ? box.left() : box.right();
    const int bottom = height() <= thickness_ ? box.top() : box.bottom();
    if (ascending_)
        return {box.left(), bottom, right, box.top()};
    return {box.left(), box.top(), right, bottom};
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (width() <= thickness_ || height() <= thickness_) {
        painter.fillRect(rect(), colour_);
        return;
    }
    painter.setPen(QPen(colour_, thickness_));
    const QLine line = segment().translated(-pos());
    painter.drawLine(line);
}
