#pragma once

// Puts the real message boxes and the desktop's file opener in place of the
// core's defaults. Called once by the program at start-up.
void InstallWidgetServices();
