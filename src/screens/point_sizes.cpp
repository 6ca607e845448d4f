/*
 * Copies fractional point sizes from a dynamic property into the fonts of the screen's descendants
 * at any depth.
 */
#include "screens/point_sizes.h"

#include <QVariant>
#include <QWidget>

void ApplyPointSizes(QWidget* screen) {
    for (QWidget* control : screen->findChildren<QWidget*>()) {
        const QVariant size = control->property("pointSizeF");
        // A control without the property keeps its font.
        if (!size.isValid())
            continue;
        QFont font = control->font();
        font.setPointSizeF(size.toDouble());
        control->setFont(font);
    }
}
