#include "screens/wizard_flow.h"

#include "screens/about_box.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<FormV> selection;
QPointer<FormN> settings;
QPointer<FormP> preparation;
QPointer<FormG> generation;
QPointer<AboutBox> about;

// A closed screen lingers until its deferred deletion; it no longer counts.
template <typename Screen> Screen* IfOpen(const QPointer<Screen>& screen) {
    return screen && screen->isVisible() ? screen.data() : nullptr;
}

// A new screen comes up in front by itself; an open one is brought there.
void ToFront(QWidget* screen) {
    if (!screen->isVisible()) {
        screen->show();
        return;
    }
    screen->raise();
    screen->activateWindow();
}

// A new screen opens where the one before it stood, so the wizard stays in
// one place on the desktop.
void PlaceWhere(QWidget* screen, const QWidget* previous) {
    if (previous)
        screen->move(previous->pos());
}

ProgramEndFunction& EndFunction() {
    static ProgramEndFunction end;
    return end;
}

} // namespace

FormV* OpenSelectionScreen() {
    return IfOpen(selection);
}
FormN* OpenSettingsScreen() {
    return IfOpen(settings);
}
FormP* OpenPreparationScreen() {
    return IfOpen(preparation);
}
FormG* OpenGenerationScreen() {
    return IfOpen(generation);
}
AboutBox* OpenAboutBox() {
    return IfOpen(about);
}

FormV* ShowSelectionScreen() {
    if (!OpenSelectionScreen()) {
        selection = new FormV;
        PlaceWhere(selection, OpenSettingsScreen());
    }
    ToFront(selection);
    return selection;
}

// The about box is a window of its own: it outlives the selection screen
// that opened it, and opens in the middle of that screen.
void ShowAboutBox() {
    if (!OpenAboutBox()) {
        about = new AboutBox;
        if (const FormV* screen = OpenSelectionScreen())
            about->move(screen->frameGeometry().center() - about->rect().center());
    }
    ToFront(about);
}

void GoOnToSettings() {
    if (FormN* waiting = OpenSettingsScreen()) {
        waiting->setEnabled(true);
        waiting->applyTicks();
    } else {
        settings = new FormN;
    }
    PlaceWhere(settings, OpenSelectionScreen());
    ToFront(settings);
    if (FormV* screen = OpenSelectionScreen())
        screen->close();
}

void GoBackToSelection() {
    ShowSelectionScreen();
    if (FormN* screen = OpenSettingsScreen())
        screen->close();
}

void ReturnToSelectionForAnotherTitle() {
    if (FormN* screen = OpenSettingsScreen())
        screen->setEnabled(false);
    ShowSelectionScreen();
}

void GoOnToPreparation() {
    preparation = new FormP;
    PlaceWhere(preparation, OpenSettingsScreen());
    ToFront(preparation);
    preparation->selectFirstPhoto();
    if (FormN* screen = OpenSettingsScreen())
        screen->close();
}

void ShowGenerationScreen() {
    if (FormG* screen = OpenGenerationScreen()) {
        screen->showAlbumColour();
    } else {
        generation = new FormG;
        PlaceWhere(generation, OpenPreparationScreen());
    }
    ToFront(generation);
}

void SelectionScreenClosing() {
    FormN* waiting = OpenSettingsScreen();
    if (waiting && !waiting->isEnabled())
        waiting->close();
}

void EndProgram() {
    for (QWidget* screen : std::initializer_list<QWidget*>{
             OpenAboutBox(), OpenGenerationScreen(), OpenPreparationScreen(), OpenSettingsScreen(),
             OpenSelectionScreen()}) {
        if (screen)
            screen->close();
    }
    if (EndFunction())
        EndFunction()();
    else
        QCoreApplication::exit(0);
}

void SetProgramEndFunction(ProgramEndFunction end) {
    EndFunction() = std::move(end);
}
