#pragma once

#include <QListWidget>

// The preparation screen's list of places. Its rows read "Первая", "Вторая"
// ... from the top whatever the order, each beside the picture and the title
// of the photo at that place: a row dragged to another place, or
// Ctrl with Up/Down or Home/End, asks for the selected photo to move to that
// place, the top or the bottom; the owner moves it in the record and selects
// its new place.
class PhotoPlaceList : public QListWidget {
    Q_OBJECT

public:
    explicit PhotoPlaceList(QWidget* parent = nullptr);

    // The selected row was dropped at this point of the viewport: onto a row,
    // or below the last one.
    void dropSelectedAt(const QPoint& position);

signals:
    // Rows counted from 0.
    void moveRequested(int fromRow, int toRow);

protected:
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
