#pragma once

#include <QByteArray>

// A real baseline JPEG (JFIF, three components, no subsampling) of one flat
// colour, encoded here so that tests of the core need no image library.
// The seed picks the colour and is written in a comment segment, so two
// seeds never give the same bytes.
QByteArray FlatJpeg(int seed, int width, int height);

// The colour that a seed gives, red, green and blue from 0 to 255.
struct FlatColour {
    int red;
    int green;
    int blue;
};
FlatColour FlatJpegColour(int seed);
