#include "screen_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>

// At one and a half times the size, a line one unit wide falls on a whole
// pixel only at some places: a list's frame must still show on all four
// sides, not be painted over by its own scroll bar or viewport.
class TestFrameLines : public QObject {
    Q_OBJECT

    ScreenWorkplace workplace;

private slots:
    void init() { workplace.begin(); }
    void cleanup() { workplace.end(); }

    void framesShowOnEverySide_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("selection") << QString("FormV");
        QTest::newRow("settings") << QString("FormN");
        QTest::newRow("preparation") << QString("FormP");
        QTest::newRow("generation") << QString("FormG");
    }
    void framesShowOnEverySide() {
        QFETCH(QString, name);
        QWidget* screen = OpenActiveScreen(name, workplace.folder);
        QVERIFY(screen);
        // A name wider than the list brings in its scroll bar along the bottom line.
        if (auto* files = screen->findChild<QListWidget*>("File1"))
            files->addItems({QString(80, u'ф') + ".jpg"});
        QApplication::processEvents();
        for (QAbstractScrollArea* list : screen->findChildren<QAbstractScrollArea*>()) {
            if (!list->isVisible() || list->frameWidth() == 0 || list->objectName().isEmpty())
                continue;
            const QImage picture = list->parentWidget()->grab().toImage();
            const qreal ratio = picture.devicePixelRatio();
            const QRect box = list->geometry();
            // Where each side's line is drawn, in the picture's pixels.
            const auto pixel = [&](qreal x, qreal y) {
                return picture.pixel(int(x * ratio), int(y * ratio));
            };
            const QRgb top = pixel(box.center().x(), box.top());
            const QRgb left = pixel(box.left(), box.center().y());
            QVERIFY2(pixel(box.center().x(), box.bottom()) == top,
                     qPrintable(list->objectName() + " bottom"));
            QVERIFY2(pixel(box.right(), box.center().y()) == left,
                     qPrintable(list->objectName() + " right"));
        }
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestFrameLines test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_frame_lines.moc"
