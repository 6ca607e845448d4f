#pragma once

// The screens are drawn in Arial and MS Sans Serif; where those are missing,
// metric twins with Cyrillic letters stand in. Called once at start-up.
void InstallFontSubstitutes();
