#include "screens/wizard_flow.h"

#include "screens/about_box.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "state/album_state.h"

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

// "Выбрать" on the settings screen: a new selection screen, then the
// settings screen closes.
void GoBackToSelection() {
    ShowSelectionScreen();
    if (FormN* screen = SettingsScreenIfOpen())
        screen->close();
}

// The album folder could not be prepared: the settings screen waits, disabled,
// behind a new selection screen until "Настроить" there brings it back.
void ReturnToSelectionForAnotherTitle() {
    if (FormN* screen = SettingsScreenIfOpen())
        screen->setEnabled(false);
    ShowSelectionScreen();
}

// The selection screen is closing: a settings screen still waiting for it
// would have nothing to go on from, so it closes too.
void SelectionScreenClosing() {
    FormN* waiting = SettingsScreenIfOpen();
    if (waiting && !waiting->isEnabled())
        waiting->close();
}

// Each screen says what the user asked for; the flow carries it out.
void Connect(FormV* screen) {
    QObject::connect(screen, &FormV::aboutRequested, &ShowAboutBox);
    QObject::connect(screen, &FormV::settingsRequested, &GoOnToSettings);
    QObject::connect(screen, &FormV::endRequested, &EndProgram);
    QObject::connect(screen, &FormV::closing, &SelectionScreenClosing);
}
void Connect(FormN* screen) {
    QObject::connect(screen, &FormN::selectionRequested, &GoBackToSelection);
    QObject::connect(screen, &FormN::preparationRequested, &GoOnToPreparation);
    QObject::connect(screen, &FormN::anotherTitleRequested, &ReturnToSelectionForAnotherTitle);
}
void Connect(FormP* screen) {
    QObject::connect(screen, &FormP::generationRequested, &ShowGenerationScreen);
    QObject::connect(screen, &FormP::endRequested, &EndProgram);
}
void Connect(FormG* screen) {
    QObject::connect(screen, &FormG::endRequested, &EndProgram);
}

} // namespace

FormV* SelectionScreenIfOpen() {
    return IfOpen(selection);
}
FormN* SettingsScreenIfOpen() {
    return IfOpen(settings);
}
FormP* PreparationScreenIfOpen() {
    return IfOpen(preparation);
}
FormG* GenerationScreenIfOpen() {
    return IfOpen(generation);
}
AboutBox* AboutBoxIfOpen() {
    return IfOpen(about);
}

FormV* ShowSelectionScreen() {
    if (!SelectionScreenIfOpen()) {
        selection = new FormV(Album);
        Connect(selection);
        PlaceWhere(selection, SettingsScreenIfOpen());
    }
    ToFront(selection);
    return selection;
}

// The about box is a window of its own: it outlives the selection screen
// that opened it, and opens in the middle of that screen.
void ShowAboutBox() {
    if (!AboutBoxIfOpen()) {
        about = new AboutBox;
        if (const FormV* screen = SelectionScreenIfOpen())
            about->move(screen->frameGeometry().center() - about->rect().center());
    }
    ToFront(about);
}

void GoOnToSettings() {
    if (FormN* waiting = SettingsScreenIfOpen()) {
        waiting->setEnabled(true);
        waiting->applyTicks();
    } else {
        settings = new FormN(Album);
        Connect(settings);
    }
    PlaceWhere(settings, SelectionScreenIfOpen());
    ToFront(settings);
    if (FormV* screen = SelectionScreenIfOpen())
        screen->close();
}

void GoOnToPreparation() {
    preparation = new FormP(Album);
    Connect(preparation);
    PlaceWhere(preparation, SettingsScreenIfOpen());
    ToFront(preparation);
    preparation->selectFirstPhoto();
    if (FormN* screen = SettingsScreenIfOpen())
        screen->close();
}

void ShowGenerationScreen() {
    if (FormG* screen = GenerationScreenIfOpen()) {
        screen->showAlbum();
    } else {
        generation = new FormG(Album);
        Connect(generation);
        PlaceWhere(generation, PreparationScreenIfOpen());
    }
    ToFront(generation);
}

void EndProgram() {
    for (QWidget* screen : std::initializer_list<QWidget*>{
             AboutBoxIfOpen(), GenerationScreenIfOpen(), PreparationScreenIfOpen(),
             SettingsScreenIfOpen(), SelectionScreenIfOpen()}) {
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
