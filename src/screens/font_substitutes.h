#pragma once

// The screens are drawn in Arial and MS Sans Serif; where those are missing,
// a metric twin with Cyrillic letters stands in. Called once at start-up,
// after the application object and before the first screen.
void InstallFontSubstitutes();
