// Walks the wizard of an installed program from inside its own process, as a
// person at the keyboard does, and ends the program. Qt loads it as a generic
// plugin (QT_PLUGIN_PATH, and QT_QPA_GENERIC_PLUGINS=kadrixwizard:<album title,
// percent-encoded>[:web]), so the program under test is the installed file itself
// and carries no test hook. The walk starts in the photo folder (the working
// folder), chooses it with Enter, types the title, goes on with Enter on each
// step's button (ticking the web copies first where ":web" asks for them),
// answers the last question with Esc and leaves with "Выйти".
// A step that cannot be taken ends the program with exit code 3 and says why
// on the error stream.

#include "user_typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int StepTimeoutMilliseconds = 60000;

QWidget* ActiveScreen(const char* name) {
    QWidget* window = QApplication::activeWindow();
    return window && window->objectName() == QLatin1String(name) ? window : nullptr;
}

// A screen left alone once the one in front closes: without a window manager
// nothing makes it active again.
QWidget* OnlyScreen(const char* name) {
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (found || window->objectName() != QLatin1String(name))
            return nullptr;
        found = window;
    }
    return found;
}

template <typename Control> Control* Child(QWidget* screen, const char* name) {
    return screen->findChild<Control*>(QLatin1String(name));
}

// Enter on the button, from a timer of its own: a button that opens a message
// box waits inside it, while the walk goes on watching.
void PressWithEnter(QAbstractButton* button) {
    button->setFocus();
    QTimer::singleShot(0, button, [button] { QTest::keyClick(button, Qt::Key_Return); });
}

// A step that waits for the screen, then presses its button with Enter.
std::function<bool()> EnterOn(QWidget* (*screenFinder)(const char*), const char* screenName,
                              const char* buttonName) {
    return [=] {
        QWidget* screen = screenFinder(screenName);
        if (screen)
            PressWithEnter(Child<QAbstractButton>(screen, buttonName));
        return screen != nullptr;
    };
}

class WizardWalk : public QObject {
public:
    WizardWalk(const QString& title, bool webCopies) : title(title), webCopies(webCopies) {
        connect(&timer, &QTimer::timeout, this, &WizardWalk::poll);
        timer.start(20);
        clock.start();
    }

private:
    // A step waits for its screen, then acts and returns true.
    struct Step {
        const char* what;
        std::function<bool()> take;
        bool expectsQuestion = false;
    };

    const std::vector<Step> steps = {
        {"the selection screen starts with the focus in the folder list",
         [this] {
             QWidget* screen = ActiveScreen("FormV");
             if (!screen)
                 return false;
             if (!expect(QApplication::focusWidget() == Child<QWidget>(screen, "Dir1"),
                         "the focus is not in the folder list"))
                 return false;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             const QString chosen = QDir::toNativeSeparators(QDir::currentPath() + u'/');
             return expect(Child<QLineEdit>(screen, "Text1")->text() == chosen,
                           "Enter did not choose the starting folder");
         }},
        {"the title typed in the title box after Tab",
         [this] {
             QWidget* screen = ActiveScreen("FormV");
             if (!screen)
                 return false;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             auto* box = Child<QLineEdit>(screen, "Text2");
             if (!expect(QApplication::focusWidget() == box, "Tab did not reach the title box"))
                 return false;
             TypeOver(box, title);
             PressWithEnter(Child<QAbstractButton>(screen, "Command2"));
             return true;
         }},
        {"the settings screen goes on, with web copies where they are asked for",
         [this] {
             QWidget* screen = ActiveScreen("FormN");
             if (!screen)
                 return false;
             auto* webCopiesBox = Child<QAbstractButton>(screen, "Check4");
             if (webCopies && !webCopiesBox->isChecked()) {
                 if (!expect(webCopiesBox->isEnabled(), "web copies are not offered"))
                     return false;
                 // Space on the box, as a user ticks it: the box reports the click.
                 webCopiesBox->setFocus();
                 QTest::keyClick(webCopiesBox, Qt::Key_Space);
             }
             PressWithEnter(Child<QAbstractButton>(screen, "Command2"));
             return true;
         }},
        {"the preparation screen goes on", EnterOn(ActiveScreen, "FormP", "Command3")},
        {"the generation screen builds", EnterOn(ActiveScreen, "FormG", "Command1")},
        {"the question to view the album, over the generation screen",
         [this] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             if (!box)
                 return false;
             if (!expect(box->text() == QStringLiteral("Просматривать будем?") &&
                             box->parentWidget() &&
                             box->parentWidget()->objectName() == QLatin1String("FormG"),
                         "the question is not the view question over the generation screen"))
                 return false;
             QTest::keyClick(box, Qt::Key_Escape);
             return true;
         },
         true},
        {"the generation screen closes and the preparation screen ends the program",
         EnterOn(OnlyScreen, "FormP", "Command4")},
    };

    void poll() {
        if (next == steps.size())
            return;
        const Step& step = steps[next];
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !step.expectsQuestion) {
            fail(QStringLiteral("unexpected message: ") + box->text());
            return;
        }
        if (step.take()) {
            ++next;
            clock.restart();
        } else if (timer.isActive() && clock.hasExpired(StepTimeoutMilliseconds)) {
            fail(QStringLiteral("no way to take the step"));
        }
    }

    bool expect(bool holds, const char* why) {
        if (!holds)
            fail(QString::fromUtf8(why));
        return holds;
    }

    void fail(const QString& why) {
        timer.stop();
        std::fprintf(stderr, "wizard walk, %s: %s\n", steps[next].what, qPrintable(why));
        QCoreApplication::exit(3);
    }

    QString title;
    bool webCopies;
    QTimer timer;
    QElapsedTimer clock;
    std::size_t next = 0;
};

} // namespace

class WizardDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "wizard_driver.json")

public:
    QObject* create(const QString&, const QString& argument) override {
        // Qt reads the plugin's argument as Latin-1, so the title comes
        // percent-encoded, and a colon in it cannot be taken for the one before "web".
        const QList<QByteArray> parts = argument.toLatin1().split(':');
        return new WizardWalk(QUrl::fromPercentEncoding(parts.first()),
                              parts.size() == 2 && parts.last() == "web");
    }
};

#include "wizard_driver.moc"
