#pragma once

#include <QString>
#include <QtGlobal>

// The pieces of page text that recur in both page kinds.

// A photo number as its decimal digits: 7 gives "7".
QString NumberText(qint16 n);

// The background colour as "#" and two uppercase hexadecimal digits for each
// component, red first: 0, 128, 255 gives "#0080FF".
QString ColourText(qint32 red, qint32 green, qint32 blue);
