#pragma once

// Asks this process to end as the system does at a logout or a shutdown.
void RequestEndFromSystem();

// Whether that request can reach this process: on Windows it comes as the
// console's break, which needs a console.
bool CanRequestEndFromSystem();
