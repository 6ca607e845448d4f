#pragma once

class QWidget;

// Keeps a screen within the desktop's free area of the display it stands on,
// nothing of it cut: a screen larger than that area (a small display, a large
// scale) shows its controls in a scroll area as large as the area allows,
// and a screen placed partly outside it is moved in. Call before showing it.
void FitIntoScreen(QWidget* screen);
