#include "system_end_request.h"

#include <windows.h>

// The console's break reaches every process that shares it; the program
// takes it as it takes a closed console.
void RequestEndFromSystem() {
    GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
}

bool CanRequestEndFromSystem() {
    return GetConsoleWindow() != nullptr;
}
