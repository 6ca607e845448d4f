#include "wizard_run.h"

#include "state/album_state.h"

#include <QDir>

WizardRun::WizardRun() : source(root.path() + QStringLiteral("/Отпуск на море/")) {
    valid = root.isValid() && QDir::setCurrent(root.path());
    ResetAlbumState();
}

WizardRun::~WizardRun() {
    CloseAllScreens();
}
