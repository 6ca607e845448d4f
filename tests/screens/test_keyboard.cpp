// The screens used from the keyboard: where the focus starts, the tab order,
// Enter on a focused button, the colour bars' keys, and the frame that shows
// which list, bar or text box has the focus.
#include "screen_fixture.h"

#include "state/album_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Each test opens a screen through open(), moves the focus with setFocus() or Tab and sends keys
// straight to the widget that has it. The window has to be active first, because Qt reports no
// focus widget for an inactive application. The workplace is renewed for each data row, so a build
// or a changed colour does not carry over.
class TestKeyboard : public QObject {
    Q_OBJECT

    ScreenWorkplace workplace;

    // Returns nullptr when the screen does not become active, so callers check the result before
    // they look for controls.
    QWidget* open(const QString& name) { return OpenActiveScreen(name, workplace.folder); }

    // Gives an empty name when nothing has the focus, so the comparison fails and shows the
    // expected control.
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

private slots:
    void init() { workplace.begin(); }
    void cleanup() { workplace.end(); }

    void focusStarts_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("control");
        QTest::newRow("selection: the folder list") << "FormV"
                                                    << "Dir1";
        QTest::newRow("settings: the first option") << "FormN"
                                                    << "Check2";
        QTest::newRow("preparation: the photo list") << "FormP"
                                                     << "List1";
        QTest::newRow("generation: the red bar") << "FormG"
                                                 << "VScroll1";
    }

    void focusStarts() {
        QFETCH(QString, screenName);
        QFETCH(QString, control);
        QVERIFY(open(screenName));
        QCOMPARE(FocusName(), control);
    }

    // Tab walks the screen as it is read: by rows from the top, each row from
    // the left, and round to the start again.
    void tabFollowsTheReadingOrder_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QStringList>("order");
        // The order starts at the first control in reading order, not where the focus stands on
        // opening: this screen opens on "Dir1", but its walk is checked from "Command1".
        QTest::newRow("FormV") << "FormV"
                               << QStringList{"Command1", "Command2", "Command3", "Command4",
                                              "Command5", "Dir1",     "Text2",    "File1",
                                              "Drive1",   "Text1"};
        QTest::newRow("FormN") << "FormN" << QStringList{"Command1", "Command2", "Check2",
                                                         "Check3",   "Check1",   "Check4"};
        QTest::newRow("FormP: the title before the comment")
            << "FormP" << QStringList{"Command1", "Command2", "Command3", "Command4", "List1",
                                      "Command5", "Command6", "Text1",    "Text2"};
        QTest::newRow("FormG") << "FormG"
                               << QStringList{"Command1", "VScroll1", "VScroll2", "VScroll3",
                                              "Text1"};
    }

    void tabFollowsTheReadingOrder() {
        QFETCH(QString, screenName);
        QFETCH(QStringList, order);
        QWidget* screen = open(screenName);
        QVERIFY(screen);
        // Starts the walk at the first name in the list, wherever the screen had put the focus.
        Find<QWidget>(screen, order.first())->setFocus(Qt::TabFocusReason);
        QStringList visited = {FocusName()};
        // One Tab for each control, so the last one has to lead back to the start. For the five
        // controls of FormG, five presses give six names, the sixth being "Command1" again.
        for (qsizetype step = 0; step < order.size(); ++step) {
            // Sent to whatever has the focus now. A multi-line text box must pass Tab on instead
            // of inserting it, or the walk would stop there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(FocusName());
        }
        QCOMPARE(visited, order + QStringList{order.first()});
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // Adds two rows for each button, one for Return and one for Enter on the number pad, which
        // Qt reports as different keys. The row name carries screen, button and key, as in "FormG
        // Command1 Return".
        const auto rows = [](const char* screenName, std::initializer_list<const char*> buttons) {
            for (const char* button : buttons) {
                QTest::addRow("%s %s Return", screenName, button)
                    << QString(screenName) << QString(button) << int(Qt::Key_Return);
                QTest::addRow("%s %s Enter", screenName, button)
                    << QString(screenName) << QString(button) << int(Qt::Key_Enter);
            }
        };
        rows("FormV", {"Command1", "Command2", "Command3", "Command4", "Command5"});
        rows("FormN", {"Command1", "Command2"});
        rows("FormP", {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"});
        rows("FormG", {"Command1"});
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        QFETCH(int, key);
        QWidget* screen = open(screenName);
        QVERIFY(screen);
        auto* control = Find<QAbstractButton>(screen, button);
        // A button takes Enter only while it has the focus here; the next check makes sure that it
        // does before the key is sent.
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        // Connected before the key is sent. The spy is an object of its own, so its count can
        // still be read if the click closes the screen.
        QSignalSpy clicks(control, &QAbstractButton::clicked);
        // "Создать" builds the album and asks whether to view it: no.
        if (screenName == QLatin1String("FormG"))
            workplace.recorder->answers = {false};
        QTest::keyClick(control, Qt::Key(key));
        // Exactly one: zero means the key was ignored, two that it was handled twice.
        QCOMPARE(clicks.count(), 1);
    }

    // A bar moves as a scroll bar does; the colour follows at once.
    void barKeys_data() {
        // An arrow moves the bar by 1 and a page key by 16, within 0 to 255. From 250 a page down
        // would reach 266 and stops at 255; from 0 an arrow up stays at 0.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("down arrow") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("up arrow") << 100 << int(Qt::Key_Up) << 99;
        QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 16;
        QTest::newRow("page up") << 100 << int(Qt::Key_PageUp) << 84;
        QTest::newRow("up arrow at the top") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("page down near the bottom") << 250 << int(Qt::Key_PageDown) << 255;
    }

    void barKeys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, value);
        QWidget* screen = open("FormG");
        QVERIFY(screen);
        auto* green = Find<QScrollBar>(screen, "VScroll2");
        // Placed before the key, so that each row measures a single move from a known start.
        green->setValue(start);
        // The screen opens with the focus on the red bar, so one Tab reaches the green one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), green);
        QTest::keyClick(green, Qt::Key(key));
        QCOMPARE(green->value(), value);
        // The colour runs against the bar: a move from 0 to 1 leaves green at 254. The state and
        // the window's background must both follow.
        QCOMPARE(Album.BackGreen, 255 - value);
        QCOMPARE(screen->palette().color(QPalette::Window).green(), 255 - value);
    }

    // The frame stands around the list, bar or multi-line box that has the
    // focus, and goes when the focus moves to a control that shows its focus
    // itself.
    void aFrameShowsTheFocus_data() {
        // `control` needs the frame; `other` is a button or single-line box on the same screen, to
        // which the focus moves afterwards.
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("other");
        QTest::newRow("folder list") << "FormV"
                                     << "Dir1"
                                     << "Text2";
        QTest::newRow("file list") << "FormV"
                                   << "File1"
                                   << "Command2";
        QTest::newRow("photo list") << "FormP"
                                    << "List1"
                                    << "Text1";
        QTest::newRow("comment box") << "FormP"
                                     << "Text2"
                                     << "Text1";
        QTest::newRow("description box") << "FormG"
                                         << "Text1"
                                         << "Command1";
        QTest::newRow("blue bar") << "FormG"
                                  << "VScroll3"
                                  << "Command1";
    }

    void aFrameShowsTheFocus() {
        QFETCH(QString, screenName);
        QFETCH(QString, control);
        QFETCH(QString, other);
        QWidget* screen = open(screenName);
        QVERIFY(screen);
        // One frame serves the whole screen and is attached to whichever control needs it, so the
        // same pointer is checked before and after the focus moves.
        auto* frame = screen->findChild<QFocusFrame*>();
        QVERIFY(frame);
        QWidget* framed = Find<QWidget>(screen, control);
        framed->setFocus(Qt::TabFocusReason);
        QCOMPARE(frame->widget(), framed);
        QVERIFY(frame->isVisible());
        // A frame of exactly the control's size would pass as well; one that leaves any edge of
        // the control outside would not.
        QVERIFY(frame->geometry().contains(framed->geometry()));
        Find<QWidget>(screen, other)->setFocus(Qt::TabFocusReason);
        QVERIFY(!frame->isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
