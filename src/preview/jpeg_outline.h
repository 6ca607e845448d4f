#pragma once

#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

class QIODevice;

// What the preview needs to know of a JPEG before it is decoded, from its
// header's markers and lengths alone: how it is coded, how much its decode by
// libjpeg holds, and the file without the metadata that the toolkit would
// read whole and keep.
struct JpegOutline {
    std::uint8_t frameMarker = 0; // none when no frame was found
    int width = 0;
    int height = 0;
    // A progressive file, or one whose first scan leaves out components:
    // libjpeg keeps the whole picture's coefficients until its last scan.
    bool multiScan = false;
    // The coefficients libjpeg holds then, in bytes; 0 for a single scan.
    qint64 coefficientBytes = 0;
    // The file without the header's comment segments and application
    // segments other than JFIF's, Adobe's and the first Exif (which holds the
    // orientation): ICC profiles, XMP and maker notes are left out.
    std::vector<std::pair<qsizetype, qsizetype>> withoutMetadata; // start, length
};

// Read from the device's start; nothing but `withoutMetadata` (the whole
// file) for a file that does not begin as a JPEG.
JpegOutline OutlineOfJpeg(QIODevice& file);

bool IsProgressiveFrame(std::uint8_t frameMarker);
