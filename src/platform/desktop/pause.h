#pragma once

#include <functional>

// Blocks the program's thread for the given time, after painting the progress
// caption that waits; tests record the length instead.
using PauseFunction = std::function<void(int milliseconds)>;
void SetPauseFunction(PauseFunction pause);

void Pause(int milliseconds);
