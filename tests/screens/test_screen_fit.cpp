/*
 * Checks that the wizard's screens stay usable on a display too small for them. The main function
 * doubles the interface scale before Qt starts, then runs one data-driven test, with a row for
 * each of four form names. A row opens its screen in the temporary folder, compares the window
 * with the free desktop area, then looks into the scroll area that fills it. A fresh recorder and
 * album state are set up before each row, and the screens are closed after it.
 */
#include "screen_fixture.h"

#include "platform_recorder.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// At twice the size on the offscreen platform's 800 × 600 display, each
// screen is larger than the free area: it fits into the area, and every
// control can still be scrolled to.
class TestScreenFit : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<PlatformRecorder> recorder;

private slots:
    void init() {
        recorder = std::make_unique<PlatformRecorder>();
        ResetAlbumState();
    }
    void cleanup() {
        CloseAllScreens();
        recorder.reset();
    }

    void everyScreenFits_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"FormV", "FormN", "FormP", "FormG"})
            QTest::newRow(name) << QString(name);
    }
    void everyScreenFits() {
        QFETCH(QString, name);
        QWidget* screen = OpenActiveScreen(name, folder.path() + "/");
        QVERIFY(screen);
        // Geometry is in scaled units, so at factor 2 an 800 × 600 display offers at most 400 ×
        // 300.
        const QRect area = screen->screen()->availableGeometry();
        QVERIFY2(area.contains(screen->geometry()), qPrintable(QString("%1x%2 at %3,%4")
                                                                   .arg(screen->width())
                                                                   .arg(screen->height())
                                                                   .arg(screen->x())
                                                                   .arg(screen->y())));
        auto* scroll = screen->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(scroll);
        QCOMPARE(scroll->geometry(), screen->rect());
        // The controls keep their designed places inside the scrolled area,
        // all of which can be reached.
        const QWidget* content = scroll->widget();
        // Without this strict inequality the scroll bar checks below could pass with a maximum of
        // 0 and prove nothing.
        QVERIFY(content->width() > scroll->viewport()->width());
        QVERIFY(scroll->horizontalScrollBar()->maximum() >=
                content->width() - scroll->viewport()->width());
        QVERIFY(scroll->verticalScrollBar()->maximum() >=
                content->height() - scroll->viewport()->height());
        // Only direct children are taken: their geometry is relative to the content widget, so it
        // can be compared with its rect.
        for (const QWidget* control :
             content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(content->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
    }
};

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is built, so it has to be set first;
    // QTEST_MAIN would leave no place for it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_fit.moc"
