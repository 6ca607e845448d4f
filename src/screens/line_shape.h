#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

// A straight line drawn across its own rectangle: the widget's geometry is the
// line's bounding box, so a form lays its lines out like any other control.
// Without `ascending` it runs from the top left to the bottom right corner.
class LineShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ascending READ ascending WRITE setAscending)
    Q_PROPERTY(QColor colour READ colour WRITE setColour)
    Q_PROPERTY(int thickness READ thickness WRITE setThickness)

public:
    explicit LineShape(QWidget* parent = nullptr);

    bool ascending() const { return ascending_; }
    void setAscending(bool ascending);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    int thickness() const { return thickness_; }
    void setThickness(int thickness);

    // The end points in the parent's coordinates.
    QLine segment() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ascending_ = false;
    QColor colour_ = Qt::black;
    int thickness_ = 1;
};
