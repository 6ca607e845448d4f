#pragma once

#include <functional>

// What the program does when the system asks it to end (SIGTERM at a logout
// or a shutdown, SIGHUP when its terminal goes, SIGINT): `handler` runs on
// the event loop's thread as one more event, instead of the process ending
// at once in the middle of whatever it did.
void OnTerminationRequest(std::function<void()> handler);
