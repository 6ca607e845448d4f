/*
 * Makes a fresh temporary folder current and resets shared state before a run, then closes the
 * screens.
 */
#include "wizard_run.h"

#include "fixtures.h"
#include "state/album_state.h"

#include <QDir>

WizardRun::WizardRun() : source(root.path() + QStringLiteral("/Отпуск на море/")) {
    valid = root.isValid() && QDir::setCurrent(root.path());
    ForgetChosenFolder();
    ResetAlbumState();
}

WizardRun::~WizardRun() {
    CloseAllScreens();
}
