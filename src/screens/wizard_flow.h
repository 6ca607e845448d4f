#pragma once

#include <functional>

class AboutBox;
class FormG;
class FormN;
class FormP;
class FormV;

// Which screens are open, and the steps from one to the next. The flow makes
// each screen, carries out what the screen's signals ask for and calls its
// public slots; no screen knows the flow. A screen that closes is destroyed;
// showing it again builds it anew and runs its load.
// Each screen opens where the one before it stood.
// The flow owns the album record (`Album`) and hands it to every screen it
// makes; no screen reaches the record by itself.

// The screen that is open now, or nullptr.
FormV* SelectionScreenIfOpen();
FormN* SettingsScreenIfOpen();
FormP* PreparationScreenIfOpen();
FormG* GenerationScreenIfOpen();
AboutBox* AboutBoxIfOpen();

// Shows the selection screen, loading it anew unless it is open.
FormV* ShowSelectionScreen();
// Shows the about box, a window of its own over the selection screen, or
// brings the open one to the front.
void ShowAboutBox();

// Going back from a later screen shows the earlier one with the folder, the
// title and the ticks chosen; the photos' order and texts wait for the same
// photos of the same folder to come back to the preparation screen.

// "Настроить" went on: the settings screen that waits behind the selection
// screen comes to the front with its ticks as they were left (and applies
// them to the new collection), otherwise a new one loads; then the selection
// screen closes.
void GoOnToSettings();
// The settings screen went on: the preparation screen opens with its first
// photo selected, then the settings screen closes.
void GoOnToPreparation();
// Shows the generation screen beside the preparation screen, or brings the
// open one to the front showing the album as the record now holds it.
void ShowGenerationScreen();

// Every screen closes at once and the program ends, without a question.
// "Выйти" and the window's close button come here after asking, when typed
// texts, moves or a colour chosen would be lost; any way out before the build
// removes the empty album folder that this run made.
void EndProgram();
// The system asks the program to end (a logout, a shutdown): no question can
// wait for an answer then. The empty album folder of the run goes and the
// program ends; a build under way finishes first, and the program ends with it.
void EndAtSystemRequest();
// What ending the program does once the screens are closed; the default
// leaves the event loop. Tests put a recorder in its place.
using ProgramEndFunction = std::function<void()>;
void SetProgramEndFunction(ProgramEndFunction end);
