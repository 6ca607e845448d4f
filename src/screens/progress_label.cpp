#include "screens/progress_label.h"

#include "platform/progress.h"
#include "screens/form_g.h"
#include "screens/wizard_flow.h"

void InstallProgressLabel() {
    SetProgressFunction([](const QString& caption) {
        if (FormG* screen = GenerationScreenIfOpen())
            screen->showProgress(caption);
    });
}
