#pragma once

// The build's progress captions go to the generation screen's label, painted
// at most once per screen refresh: the build sends three captions per photo,
// and painting each one costs more than the rest of a build without pauses.
// The caption that waits is painted before each pause and before the outcome.
// Called once by the program at start-up; tests keep their recorder.
void InstallProgressLabel();
