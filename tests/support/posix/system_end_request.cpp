/*
 * Raises SIGTERM in this very process, which needs no console.
 */
#include "system_end_request.h"

#include <csignal>

void RequestEndFromSystem() {
    ::raise(SIGTERM);
}

bool CanRequestEndFromSystem() {
    return true;
}
