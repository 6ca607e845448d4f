#pragma once

#include <QString>

class QWidget;

// Types the text into the widget key by key, as a user does. Every character
// comes with its own text, so Cyrillic letters arrive as typed (QTest's
// keyClicks passes Latin-1 only); a line break is the Return key.
void TypeText(QWidget* widget, const QString& text);

// Selects the widget's whole text with Ctrl+A, deletes it and types the new one.
void TypeOver(QWidget* widget, const QString& text);
