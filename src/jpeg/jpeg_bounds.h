#pragma once

// What one decode of a photo may take. A real progressive photo has about
// ten scans; a hostile one of a few kilobytes can hold thousands, each making
// the decoder go through the whole frame again. 500 is the bound libjpeg-turbo
// advises for its own tools.
inline constexpr int JpegScanLimit = 500;

// A decode that takes longer than this is stopped, whatever the file holds:
// the largest camera photos decode in a few seconds on a loaded machine.
inline constexpr int JpegDecodeSeconds = 60;
