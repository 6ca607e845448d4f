// The generation screen's progress label during a build: painted at most once
// per screen refresh, and the latest caption always painted before a pause
// and before the outcome shows.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "platform_recorder.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/progress_label.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The texts a label held each time it was painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QLabel* label) : label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label && event->type() == QEvent::Paint)
            texts.append(label->text());
        return false;
    }

    QLabel* label;
    QStringList texts;
};

} // namespace

class TestProgressLabel : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString folder;
    std::unique_ptr<PlatformRecorder> recorder;
    FormG* screen = nullptr;
    std::unique_ptr<PaintLog> paints;

    // The generation screen of a keep-mode album of `count` photos, shown and
    // painted once, with the real progress label.
    void open(int count) {
        Album.AlbumTitle = "Лето";
        Album.SourceFolder = folder;
        Album.KeepSourceFolder = true;
        Album.NoThumbnails = true;
        Album.PhotoCount = static_cast<qint16>(count);
        for (int k = 1; k <= count; ++k) {
            Album.ImagePaths[k] = folder + QString("p%1.jpg").arg(k);
            WriteJpeg(Album.ImagePaths[k], k);
            Album.PhotoTitles[k] = QString("Название %1").arg(k);
        }
        QVERIFY(QDir().mkdir(folder + "Лето"));
        GoOnToPreparation();
        ShowGenerationScreen();
        screen = GenerationScreenIfOpen();
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        InstallProgressLabel();
        paints = std::make_unique<PaintLog>(Find<QLabel>(screen, "Label10"));
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        folder = root.path() + "/Фото/";
        QVERIFY(QDir().mkpath(folder));
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
    }

    void cleanup() {
        paints.reset();
        CloseAllScreens();
        recorder.reset();
        QVERIFY(QDir(root.path()).removeRecursively());
    }

    // A burst of captions, as a build without pauses sends them, is painted
    // no more often than the screen refreshes.
    void aBurstIsPaintedOncePerRefresh() {
        open(1);
        const qreal rate =
            screen->screen()->refreshRate() > 0 ? screen->screen()->refreshRate() : 60;
        QElapsedTimer burst;
        burst.start();
        for (int k = 1; k <= 120; ++k)
            ShowProgress(QString("Подпись %1").arg(k));
        const double frames = burst.nsecsElapsed() / (1e9 / rate);
        QVERIFY2(
            paints->texts.size() <= 1 + std::floor(frames),
            qPrintable(QString("%1 paints in %2 frames").arg(paints->texts.size()).arg(frames)));
    }

    // The real pause shows the latest caption for its whole length.
    void theLatestCaptionIsPaintedBeforeAPause() {
        open(1);
        ShowProgress("Первая");
        ShowProgress("Вторая");
        ShowProgress("Третья");
        SetPauseFunction(nullptr);
        Pause(1);
        QCOMPARE(paints->texts.last(), QString("Третья"));
        QCOMPARE(paints->texts.count("Третья"), 1);
        Pause(1);
        QCOMPARE(paints->texts.count("Третья"), 1); // nothing waits, nothing painted again
    }

    // A build without pauses: its last caption is painted before the outcome
    // replaces it and the screen closes.
    void theLatestCaptionIsPaintedBeforeTheOutcome() {
        open(3);
        recorder->answers = {false}; // "Просматривать будем?"
        QTest::mouseClick(Find<QPushButton>(screen, "Command1"), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(folder + "Лето/n3.htm"));
        QVERIFY(recorder->captions.isEmpty()); // the label had them, not the recorder
        QVERIFY(!paints->texts.isEmpty());
        QCOMPARE(paints->texts.last(), QString("Страница для изображения:  3"));
    }

    // The bar under the label moves with every step, also those whose caption
    // was not painted, and reads the photo the step is about; it stands in
    // the footer line's place during the build only.
    void theBarCountsTheSteps() {
        open(3);
        const QPointer<QProgressBar> bar = Find<QProgressBar>(screen, "ProgressBar1");
        const QPointer<QLabel> footer = Find<QLabel>(screen, "Label7");
        QVERIFY(bar->isHidden());
        QStringList shown;
        connect(bar, &QProgressBar::valueChanged, this, [&] {
            shown.append(bar->text() + (bar->isVisible() && !footer->isVisible() ? "" : " ?"));
        });
        recorder->answers = {false};
        QTest::mouseClick(Find<QPushButton>(screen, "Command1"), Qt::LeftButton);
        QStringList steps;
        for (int n = 0; n < 9; ++n)
            steps << QString("Фото %1 из 3").arg(n % 3 + 1);
        QCOMPARE(shown, steps);
        QCOMPARE(bar->maximum(), 9);
        QVERIFY(bar && footer);
        QVERIFY(bar->isHidden());
        QVERIFY(!footer->isHidden());
    }

    // While the build runs the screen shows it is busy and takes no click; a
    // close asked for meanwhile is answered on the bar and waits.
    void aBusyScreenSaysSo() {
        open(2);
        const QPointer<QProgressBar> bar = Find<QProgressBar>(screen, "ProgressBar1");
        const QString title = screen->windowTitle();
        bool closeAsked = false;
        QStringList during;
        connect(bar, &QProgressBar::valueChanged, this, [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            during << QString("%1 %2 %3 %4")
                          .arg(cursor && cursor->shape() == Qt::WaitCursor)
                          .arg(Find<QPushButton>(screen, "Command1")->isEnabled())
                          .arg(screen->windowTitle() != title)
                          .arg(PreparationScreenIfOpen()->isEnabled());
            if (!closeAsked) {
                closeAsked = true;
                QVERIFY(!screen->close());
                during << bar->text();
            }
        });
        recorder->answers = {false};
        QTest::mouseClick(Find<QPushButton>(screen, "Command1"), Qt::LeftButton);
        QCOMPARE(during.mid(0, 3),
                 QStringList({"1 0 1 0", "Подождите: альбом ещё создаётся", "1 0 1 0"}));
        during.removeAt(1);
        QCOMPARE(during, QStringList(6, "1 0 1 0"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(PreparationScreenIfOpen()->isEnabled());
    }
};

QTEST_MAIN(TestProgressLabel)
#include "test_progress_label.moc"
