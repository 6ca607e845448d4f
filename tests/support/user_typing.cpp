/*
 * Feeds text to a widget as key events, so that it passes through the widget's own key handling.
 */
#include "user_typing.h"

#include <QTest>
#include <QWidget>

void TypeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        // A character beyond the Basic Multilingual Plane comes as one key
        // with both halves of its surrogate pair.
        const qsizetype length =
            character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                               : 1;
        // Only ASCII has a key code here; for other characters the event's text carries the input.
        const Qt::Key key =
            character.unicode() < 0x80 ? QTest::asciiToKey(character.toLatin1()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, text.mid(i, length), Qt::NoModifier);
        // The loop adds one itself, so a surrogate pair skips just one more.
        i += length - 1;
    }
}

void TypeOver(QWidget* widget, const QString& text) {
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    // Deleting first means that an empty text still clears the old one.
    QTest::keyClick(widget, Qt::Key_Delete);
    TypeText(widget, text);
}
