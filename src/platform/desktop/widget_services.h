#pragma once

// Puts the real message boxes and the desktop's file opener in place of the
// core's defaults. Called once by the program at start-up.
void InstallWidgetServices();
// The build's pauses let the window repaint (a window moved over it, a
// screen woken), while the user's clicks and keys wait for the build.
void InstallRepaintingPause();
