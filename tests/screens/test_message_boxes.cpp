// The real message boxes: they stand over the screen that asked, are wide
// enough for their caption, and Esc gives the answer that changes nothing.
// A watcher answers each box with a key, so no test waits for a person.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform/desktop/desktop_open.h"
#include "platform/desktop/termination.h"
#include "platform/desktop/widget_services.h"
#include "screens/folder_list.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "system_end_request.h"
#include "user_typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

// What a box looked like when it came up.
struct SeenBox {
    // All fields are copies taken before the key is sent, as the box may be gone once it is
    // answered.
    QString text;
    QString caption;
    // The object name of the box's parent window, empty if it has none.
    QString parent;
    // In screen coordinates and with the window's frame, so it can be compared with the frame of
    // the screen below.
    QRect frame;
    QStringList buttons;
};

// Watches for the coming message boxes and answers each with the next key.
class BoxAnswerer : public QObject {
public:
    // A message box runs its own event loop and holds up the code that opened it, so the answer
    // has to come from a timer that fires inside that loop. For this reason the object is created
    // before the action that brings up the box. It needs one key for each expected box, in order.
    explicit BoxAnswerer(QList<Qt::Key> answers) : keys(std::move(answers)) {
        connect(&timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no message box up, or no keys left, this tick does nothing and the next one
            // looks again.
            if (!box || keys.isEmpty())
                return;
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            QWidget* parent = box->parentWidget();
            // Recorded before the key, while the box still stands with its text, place and
            // buttons.
            seen.append({box->text(), box->windowTitle(), parent ? parent->objectName() : QString(),
                         box->frameGeometry(), buttons});
            // The key leaves the list before it is sent, so a tick that comes while it is being
            // handled cannot use it twice.
            QTest::keyClick(box, keys.takeFirst());
        });
        timer.start(10);
    }

    QList<SeenBox> seen;

private:
    QList<Qt::Key> keys;
    QTimer timer;
};

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

    ScreenWorkplace workplace;
    // The paths that the program asked the desktop to open, in order; filled by the function that
    // init() installs.
    QStringList opened;

    void press(QWidget* screen, const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(screen, button), Qt::LeftButton);
    }

private slots:
    void init() {
        // Goes first, because it puts recorders in place of the platform; the real message boxes
        // are installed over them afterwards.
        workplace.begin();
        // Real boxes; the desktop is never asked to open anything.
        InstallWidgetServices();
        opened.clear();
        // Answering true reports a successful opening, so no second box about a failure follows.
        SetOpenFunction([this](const QString& path) {
            opened.append(path);
            return true;
        });
    }

    void cleanup() { workplace.end(); }

    void aBoxStandsOverTheScreenThatAsked_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed"); // a photo title typed first
        QTest::newRow("selection") << "FormV"
                                   << "Command4"
                                   << "Нужно альбом настроить и подготовить" << false;
        QTest::newRow("settings") << "FormN"
                                  << "Check1"
                                  << "Проверьте наличие миниатюр и их соответствие главным "
                                     "изображениям в выбранной папке. Найдено:  2 -  0"
                                  << false;
        // Esc answers No: the typed title stays, and so does the screen.
        QTest::newRow("preparation") << "FormP"
                                     << "Command4"
                                     << "Выйти без создания альбома? Введённые названия и "
                                        "комментарии пропадут."
                                     << true;
        QTest::newRow("generation") << "FormG"
                                    << "Command1"
                                    << "Просматривать будем?" << false;
    }

    void aBoxStandsOverTheScreenThatAsked() {
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QWidget* screen = OpenActiveScreen(screenName, workplace.folder);
        QVERIFY(screen);
        if (typed)
            TypeText(Find<QLineEdit>(screen, "Text1"), "Мост");
        // Moves the screen to a known place before the box appears, so that the check below
        // concerns the screen's position and not the one it opened at.
        screen->move(150, 120);
        // One key for one box. Here Esc stands for No where the box asks a question, and simply
        // closes it where it only informs.
        BoxAnswerer answerer({Qt::Key_Escape});
        press(screen, qPrintable(button));
        QCOMPARE(answerer.seen.size(), 1);
        const SeenBox& box = answerer.seen.first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.parent, screenName);
        if (typed)
            QVERIFY(screen->isVisible());
        // The whole box, frame included, must lie inside the screen's frame. On failure the
        // message gives the box's position and size, such as "200,180 300x120".
        QVERIFY2(screen->frameGeometry().contains(box.frame),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(box.frame.x())
                                .arg(box.frame.y())
                                .arg(box.frame.width())
                                .arg(box.frame.height())));
    }

    // Esc leaves things as they were; Enter takes the default, Yes.
    void escapeGivesTheAnswerThatChangesNothing_data() {
        // `viewQuestion` chooses between the question after a build and the warning about the
        // default title. `goneOn` differs only for the first: the warning leads back to the
        // selection screen with either key.
        QTest::addColumn<bool>("viewQuestion");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("goneOn");
        QTest::newRow("default title, Esc goes back") << false << int(Qt::Key_Escape) << false;
        QTest::newRow("default title, Enter goes back") << false << int(Qt::Key_Return) << false;
        QTest::newRow("view, Esc opens nothing") << true << int(Qt::Key_Escape) << false;
        QTest::newRow("view, Enter opens the album") << true << int(Qt::Key_Return) << true;
    }

    void escapeGivesTheAnswerThatChangesNothing() {
        QFETCH(bool, viewQuestion);
        QFETCH(int, key);
        QFETCH(bool, goneOn);
        // Created before the branches, as both bring up exactly one box and answer it with the
        // row's key.
        BoxAnswerer answerer({Qt::Key(key)});
        if (viewQuestion) {
            QWidget* screen = OpenActiveScreen("FormG", workplace.folder);
            QVERIFY(screen);
            press(screen, "Command1");
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen.first().caption, QString("Генерация выполнена"));
            QCOMPARE(answerer.seen.first().buttons, QStringList({"Да", "Нет"}));
            // The album is built either way; only Enter, the default Yes, passes a path to the
            // opening function.
            QCOMPARE(opened.size(), goneOn ? 1 : 0);
            return;
        }
        // Gives the folder a photo before the screen lists it, so the button meets a folder that
        // is not empty.
        WriteJpeg(workplace.folder + "a.jpg");
        QWidget* screen = OpenActiveScreen("FormV", workplace.folder);
        QVERIFY(screen);
        Find<FolderList>(screen, "Dir1")->setPath(workplace.folder);
        press(screen, "Command2");
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().caption, QString("Внимание!"));
        // The user is back where the warning arose: the next screen has not opened and no title
        // has been stored.
        QCOMPARE(OpenWindows(), QStringList{"FormV"});
        QCOMPARE(Album.AlbumTitle, QString());
    }

    // Enter on the question before losing work keeps it, as Esc does.
    void enterKeepsTheWorkWhenLeaving() {
        QWidget* screen = OpenActiveScreen("FormP", workplace.folder);
        QVERIFY(screen);
        TypeText(Find<QLineEdit>(screen, "Text1"), "Мост");
        BoxAnswerer answerer({Qt::Key_Return});
        press(screen, "Command4");
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().buttons, QStringList({"Да", "Нет"}));
        QVERIFY(screen->isVisible());
        QVERIFY(Album.PhotoTitles[1].endsWith("Мост"));
    }

    // A window manager draws the caption in a bold title font beside the
    // window's buttons; the box leaves room for both.
    void aBoxIsWideEnoughForItsCaption() {
        QWidget* screen = OpenActiveScreen("FormG", workplace.folder);
        QVERIFY(screen);
        BoxAnswerer answerer({Qt::Key_Escape});
        press(screen, "Command1");
        QCOMPARE(answerer.seen.size(), 1);
        // The platform's own title font, made bold to measure the wider case.
        QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        title.setBold(true);
        // Title bar buttons are about as wide as the bar is high, so its height stands in for the
        // width of one button.
        const int closeButton = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The box must exceed the caption's width by two such buttons, which leaves space at its
        // sides.
        QVERIFY(answerer.seen.first().frame.width() >
                QFontMetrics(title).horizontalAdvance("Генерация выполнена") + 2 * closeButton);
    }

    // A logout while a question is open: the box closes by itself, as if
    // declined, and the program ends as it does without a question. Nobody
    // answers the box here; the signal alone closes it.
    void aSystemRequestToEndClosesAnOpenQuestion_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("leaving with typed work")
            << "FormP"
            << "Command4"
            << "Выйти без создания альбома? Введённые названия и комментарии пропадут.";
        QTest::newRow("viewing the album made") << "FormG"
                                                << "Command1"
                                                << "Просматривать будем?";
    }
    void aSystemRequestToEndClosesAnOpenQuestion() {
        if (!CanRequestEndFromSystem())
            QSKIP("No console to send the system's request to end to (Wine gives a test run "
                  "from a pipe none)");
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QWidget* screen = OpenActiveScreen(screenName, workplace.folder);
        QVERIFY(screen);
        if (screenName == QLatin1String("FormP"))
            TypeText(Find<QLineEdit>(screen, "Text1"), "Мост");
        ProgramEndCounter counter;
        OnTerminationRequest(EndAtSystemRequest);
        QStringList asked;
        QTimer signaller;
        connect(&signaller, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || asked.contains(box->text()))
                return;
            asked.append(box->text());
            RequestEndFromSystem();
        });
        signaller.start(10);

        press(screen, qPrintable(button));

        QCOMPARE(asked, QStringList{text});
        QTRY_COMPARE(counter.ends, 1);
        QCOMPARE(OpenWindows(), QStringList());
        // Declined: the album is not opened in a browser.
        QCOMPARE(opened, QStringList());
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
