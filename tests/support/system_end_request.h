#pragma once

// Asks this process to end as the system does at a logout or a shutdown.
void RequestEndFromSystem();
