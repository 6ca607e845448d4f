#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto several lines within its box, as the
// settings screen's long captions need; a click anywhere on it toggles it.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappingCheckBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
