#pragma once

#include <QList>

class QWidget;

// Lists, bars and multi-line text boxes show their focus faintly or not at
// all in the common styles; a frame drawn around whichever of `controls` has
// the focus shows where the keys go.
void FrameFocusOf(QWidget* screen, const QList<QWidget*>& controls);
