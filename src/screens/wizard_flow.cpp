#include "screens/wizard_flow.h"

#include "collect/photo_work.h"
#include "platform/desktop/messages.h"
#include "platform/disk/file_failure.h"
#include "platform/disk/file_ops.h"
#include "screens/about_box.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/leave_question.h"
#include "screens/screen_fit.h"
#include "state/album_state.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

QPointer<FormV> selection;
QPointer<FormN> settings;
QPointer<FormP> preparation;
QPointer<FormG> generation;
QPointer<AboutBox> about;

// What this run holds besides the record and the screens.
struct RunState {
    // Typed texts, moves, a colour or a description that no album holds yet.
    UnsavedWork unsaved;
    // The photos' order and texts, kept while the user is back on an earlier screen.
    std::optional<PhotoWork> keptWork;
    // The keep mode's album folder that "Подготовить" made in this run, until
    // the album is built in it.
    QString madeAlbumFolder;
    // A settings screen was shown before: a new one shows the ticks of the record.
    bool settingsShown = false;
};

RunState& Run() {
    static RunState run;
    return run;
}

// A closed screen lingers until its deferred deletion; it no longer counts.
template <typename Screen> Screen* IfOpen(const QPointer<Screen>& screen) {
    return screen && screen->isVisible() ? screen.data() : nullptr;
}

// A new screen comes up in front by itself, within the desktop's free area;
// an open one is brought there.
void ToFront(QWidget* screen) {
    if (!screen->isVisible()) {
        FitIntoScreen(screen);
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

// Whether the flow closes a screen itself: a step's close is not the user's.
bool flowCloses = false;

void CloseScreens(std::initializer_list<QWidget*> screens) {
    const bool before = std::exchange(flowCloses, true);
    for (QWidget* screen : screens) {
        if (screen)
            screen->close();
    }
    flowCloses = before;
}

ProgramEndFunction& EndFunction() {
    static ProgramEndFunction end;
    return end;
}

// The empty album folder this run made goes with the album it was made for;
// one that holds anything stays.
void RemoveMadeAlbumFolder() {
    const QString folder = std::exchange(Run().madeAlbumFolder, QString());
    if (folder.isEmpty())
        return;
    if (const FileResult failure = RemoveEmptyFolder(folder))
        ShowMessage(FailureText(*failure));
}

// Every way out before the album is built: the user is asked first when work
// would be lost, and the empty album folder goes. False when the user stays.
bool MayLeave() {
    if (Run().unsaved.any() && !AskBeforeLosingWork(LeaveQuestion(Run().unsaved, Album.AlbumTitle)))
        return false;
    RemoveMadeAlbumFolder();
    return true;
}

void LeaveOnRequest() {
    if (MayLeave())
        EndProgram();
}

FormV* OpenSelectionScreen(SelectionLoad how);
void ConnectSettings(FormN* screen);

// Leaving the preparation screen for an earlier one, before that one loads
// and collects again: the work is kept for the same photos coming back, the
// texts leave the record, and the album folder made for it goes until
// "Подготовить" makes it again.
void KeepPreparationWork() {
    Run().keptWork = TakePhotoWork(Album);
    ForgetPhotoTexts(Album);
    RemoveMadeAlbumFolder();
}

FormN* MakeSettingsScreen() {
    settings =
        new FormN(Album, Run().settingsShown ? SettingsLoad::FromAlbum : SettingsLoad::Designed);
    Run().settingsShown = true;
    ConnectSettings(settings);
    return settings;
}

// "Выбрать" on the settings screen: a new selection screen, then the
// settings screen closes.
void GoBackToSelection() {
    OpenSelectionScreen(SelectionLoad::Back);
    CloseScreens({SettingsScreenIfOpen()});
}

// "Выбрать" on the preparation screen: the selection screen at the folder
// and title chosen, the later screens closed.
void GoBackFromPreparationToSelection() {
    KeepPreparationWork();
    OpenSelectionScreen(SelectionLoad::Back);
    CloseScreens({GenerationScreenIfOpen(), PreparationScreenIfOpen()});
}

// "Настроить" on the preparation screen: the settings screen with the ticks
// chosen, the later screens closed.
void GoBackFromPreparationToSettings() {
    KeepPreparationWork();
    FormN* screen = MakeSettingsScreen();
    PlaceWhere(screen, PreparationScreenIfOpen());
    ToFront(screen);
    CloseScreens({GenerationScreenIfOpen(), PreparationScreenIfOpen()});
}

// The album folder could not be prepared: the settings screen waits, disabled,
// behind a new selection screen until "Настроить" there brings it back.
void ReturnToSelectionForAnotherTitle() {
    if (FormN* screen = SettingsScreenIfOpen())
        screen->setEnabled(false);
    OpenSelectionScreen(SelectionLoad::Back);
}

// The selection screen is closing: a settings screen still waiting for it
// would have nothing to go on from, so it closes too.
void SelectionScreenClosing() {
    FormN* waiting = SettingsScreenIfOpen();
    if (waiting && !waiting->isEnabled())
        CloseScreens({waiting});
}

// Whether closing this screen leaves no wizard screen that goes on: the
// preparation screen takes the generation screen with it, and the selection
// screen the settings screen waiting behind it.
bool IsLastScreen(const QWidget* closing) {
    if (closing == PreparationScreenIfOpen())
        return true;
    for (const QWidget* other : std::initializer_list<const QWidget*>{
             SelectionScreenIfOpen(), SettingsScreenIfOpen(), PreparationScreenIfOpen()}) {
        if (other && other != closing && other->isEnabled())
            return false;
    }
    return true;
}

// The window's close button on a screen whose close ends the run: the same
// way out as "Выйти", with its question. The flow's own closes are steps,
// not ways out.
class CloseGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* screen = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Close || flowCloses || !screen)
            return false;
        // A build under way keeps the screens until its outcome.
        if (const FormG* building = GenerationScreenIfOpen(); building && building->isBuilding()) {
            event->ignore();
            return true;
        }
        if (!IsLastScreen(screen))
            return false;
        if (!MayLeave()) {
            event->ignore();
            return true;
        }
        // The screens go together, as with "Выйти"; this one closes as asked.
        if (screen == PreparationScreenIfOpen())
            CloseScreens({GenerationScreenIfOpen()});
        return false;
    }
};

void GuardClose(QWidget* screen) {
    screen->installEventFilter(new CloseGuard(screen));
}

void MarkWorkUnsaved(WorkKind kind) {
    Run().unsaved.add(kind);
}

// The album holds the work now, and its folder is no longer empty or ours to remove.
void AlbumBuilt() {
    Run().unsaved = UnsavedWork{};
    Run().unsaved.albumMade = true;
    Run().madeAlbumFolder.clear();
}

// Each screen says what the user asked for; the flow carries it out.
void Connect(FormV* screen) {
    QObject::connect(screen, &FormV::aboutRequested, &ShowAboutBox);
    QObject::connect(screen, &FormV::settingsRequested, &GoOnToSettings);
    QObject::connect(screen, &FormV::endRequested, &LeaveOnRequest);
    QObject::connect(screen, &FormV::closing, &SelectionScreenClosing);
    GuardClose(screen);
}
void ConnectSettings(FormN* screen) {
    QObject::connect(screen, &FormN::selectionRequested, &GoBackToSelection);
    QObject::connect(screen, &FormN::preparationRequested, &GoOnToPreparation);
    QObject::connect(screen, &FormN::anotherTitleRequested, &ReturnToSelectionForAnotherTitle);
    QObject::connect(screen, &FormN::albumFolderMade,
                     [](const QString& folder) { Run().madeAlbumFolder = folder; });
    GuardClose(screen);
}
void Connect(FormP* screen) {
    QObject::connect(screen, &FormP::selectionRequested, &GoBackFromPreparationToSelection);
    QObject::connect(screen, &FormP::settingsRequested, &GoBackFromPreparationToSettings);
    QObject::connect(screen, &FormP::generationRequested, &ShowGenerationScreen);
    QObject::connect(screen, &FormP::endRequested, &LeaveOnRequest);
    QObject::connect(screen, &FormP::workChanged, &MarkWorkUnsaved);
    GuardClose(screen);
}
void Connect(FormG* screen) {
    QObject::connect(screen, &FormG::endRequested, &EndProgram);
    QObject::connect(screen, &FormG::workChanged, &MarkWorkUnsaved);
    QObject::connect(screen, &FormG::albumBuilt, &AlbumBuilt);
    QObject::connect(screen, &FormG::buildRunning, [](bool running) {
        if (FormP* waiting = PreparationScreenIfOpen())
            waiting->setEnabled(!running);
    });
}

// The screen that the user is on, for the next one to open where it stands.
const QWidget* ScreenInFront() {
    for (const QWidget* screen :
         std::initializer_list<const QWidget*>{PreparationScreenIfOpen(), SettingsScreenIfOpen()}) {
        if (screen)
            return screen;
    }
    return nullptr;
}

FormV* OpenSelectionScreen(SelectionLoad how) {
    if (!SelectionScreenIfOpen()) {
        selection = new FormV(Album, how);
        Connect(selection);
        PlaceWhere(selection, ScreenInFront());
    }
    ToFront(selection);
    return selection;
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
    return OpenSelectionScreen(SelectionLoad::Start);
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
        MakeSettingsScreen();
    }
    PlaceWhere(settings, SelectionScreenIfOpen());
    ToFront(settings);
    CloseScreens({SelectionScreenIfOpen()});
}

void GoOnToPreparation() {
    preparation = new FormP(Album);
    Connect(preparation);
    // The same photos coming back take the order and texts the user gave them.
    if (const std::optional<PhotoWork> kept = std::exchange(Run().keptWork, std::nullopt))
        RestorePhotoWork(Album, *kept);
    PlaceWhere(preparation, SettingsScreenIfOpen());
    ToFront(preparation);
    preparation->selectFirstPhoto();
    CloseScreens({SettingsScreenIfOpen()});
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

void EndAtSystemRequest() {
    // Nobody is there to answer now: an open question is closed as if
    // declined, and so is every one to come.
    SetQuestionsDeclined(true);
    // A build, or the handler of the question just closed, ends first: the
    // screens it works on stay until then.
    const FormG* generation = GenerationScreenIfOpen();
    if ((generation && generation->isBuilding()) || MessageBeingShown() ||
        QApplication::activeModalWidget()) {
        QTimer::singleShot(50, EndAtSystemRequest);
        return;
    }
    // A folder that will not go stays.
    if (const QString folder = std::exchange(Run().madeAlbumFolder, QString()); !folder.isEmpty())
        static_cast<void>(RemoveEmptyFolder(folder));
    EndProgram();
}

void EndProgram() {
    CloseScreens({AboutBoxIfOpen(), GenerationScreenIfOpen(), PreparationScreenIfOpen(),
                  SettingsScreenIfOpen(), SelectionScreenIfOpen()});
    // What ends is the run: the next one starts afresh.
    Run() = RunState{};
    SetQuestionsDeclined(false);
    if (EndFunction())
        EndFunction()();
    else
        QCoreApplication::exit(0);
}

void SetProgramEndFunction(ProgramEndFunction end) {
    EndFunction() = std::move(end);
}
