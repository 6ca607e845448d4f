#pragma once

// When the album takes its texts from file names and has no thumbnails, gives
// each photo the title and comment that the name of its own file carries
// ("{title}#{comment}.jpg"); otherwise changes nothing. PhotoCount stays the
// number of collected photos.
void TakeTextsFromFileNames();
