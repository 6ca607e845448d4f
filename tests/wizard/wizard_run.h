#pragma once

#include "platform_recorder.h"
#include "screen_fixture.h"

#include <QString>
#include <QTemporaryDir>

// One run of the program in a fresh temporary folder, which is the program's
// current folder, so the selection screen starts there: recorders in place of
// the boxes, pauses, captions, opening and the program's end, and the album
// state as at start. Every screen closes when the run ends.
class WizardRun {
public:
    WizardRun();
    ~WizardRun();
    WizardRun(const WizardRun&) = delete;
    WizardRun& operator=(const WizardRun&) = delete;

    bool isValid() const { return valid; }

    QTemporaryDir root;
    // The photo folder's place inside root, ending in '/'.
    const QString source;
    PlatformRecorder recorder;
    ProgramEndCounter ends;

private:
    bool valid = false;
};
