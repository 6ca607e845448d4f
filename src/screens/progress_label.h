#pragma once

// The build's progress captions go to the generation screen's label, drawn at
// once. Called once by the program at start-up; tests keep their recorder.
void InstallProgressLabel();
