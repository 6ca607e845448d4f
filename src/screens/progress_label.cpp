/*
 * Limits how often build captions are painted. ShowCaption paints a caption at once or holds it,
 * and PaintWaitingCaption paints the held one later; both share the state in Paints(). Nothing is
 * painted while no generation screen is open.
 */
#include "screens/progress_label.h"

#include "platform/desktop/progress.h"
#include "screens/form_g.h"
#include "screens/wizard_flow.h"

#include <QElapsedTimer>
#include <QScreen>

namespace {

struct LabelPaints {
    QElapsedTimer sinceLast;
    QString waiting;
    bool isWaiting = false;
};

LabelPaints& Paints() {
    static LabelPaints paints;
    return paints;
}

qint64 FrameNanoseconds(const FormG* screen) {
    const QScreen* shown = screen->screen();
    const qreal rate = shown && shown->refreshRate() > 0 ? shown->refreshRate() : 60;
    // At 60 Hz, also the fallback rate, this gives 16,666,666 ns.
    return static_cast<qint64>(1e9 / rate);
}

void Paint(FormG* screen, const QString& caption) {
    screen->showProgress(caption);
    Paints().isWaiting = false;
    Paints().sinceLast.start();
}

void ShowCaption(const QString& caption) {
    FormG* screen = GenerationScreenIfOpen();
    if (!screen)
        return;
    // Every caption is a step, also one whose paint is left out.
    screen->countBuildStep();
    LabelPaints& paints = Paints();
    // The timer is invalid until the first paint, so the first caption never waits.
    if (!paints.sinceLast.isValid() ||
        paints.sinceLast.nsecsElapsed() >= FrameNanoseconds(screen)) {
        Paint(screen, caption);
        return;
    }
    // A newer caption replaces the one held, so only the latest is painted.
    paints.waiting = caption;
    paints.isWaiting = true;
}

void PaintWaitingCaption() {
    LabelPaints& paints = Paints();
    if (!paints.isWaiting)
        return;
    if (FormG* screen = GenerationScreenIfOpen())
        Paint(screen, paints.waiting);
    // Cleared even without a screen, so an old caption cannot turn up on a later one.
    paints.isWaiting = false;
}

} // namespace

void ShowPhoto(int photo) {
    if (FormG* screen = GenerationScreenIfOpen())
        screen->showProgressPhoto(photo);
}

void InstallProgressLabel() {
    SetProgressFunction(ShowCaption, PaintWaitingCaption);
    SetProgressPhotoFunction(ShowPhoto);
}
