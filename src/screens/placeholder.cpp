// Defines one function with an empty body; calling it does nothing.
void KadrixScreensPlaceholder() {}
