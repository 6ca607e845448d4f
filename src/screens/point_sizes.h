#pragma once

class QWidget;

// Designer keeps whole font sizes only; a control drawn at 8.25, 9.75, 13.5 or
// 14.25 points carries its size in the dynamic property "pointSizeF". Applies
// those sizes to the screen's controls; called right after setupUi.
void ApplyPointSizes(QWidget* screen);
