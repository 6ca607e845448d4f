/*
 * Builds EXIF, XMP, IPTC and comment segments byte by byte and splices them in behind a JPEG's
 * two-byte start marker. Numbers make directory entries, entries make the EXIF block, and the
 * block is wrapped as a segment. A separate walk along the segment lengths lists a JPEG's markers.
 */
#include "camera_metadata.h"

namespace {

// The length goes high byte first and counts its own two bytes but not the marker: the 11 bytes of
// "Lake Baikal" give 00 0D.
QByteArray Segment(uchar marker, const QByteArray& payload) {
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF") + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

// TIFF numbers in Intel order.
QByteArray Short(int value) {
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}
QByteArray Long(int value) {
    return Short(value & 0xFFFF) + Short(value >> 16);
}
// An entry is 12 bytes as long as its value fits in four; a longer value is not cut and would
// shift what follows.
QByteArray Entry(int tag, int type, int count, const QByteArray& value) {
    return Short(tag) + Short(type) + Long(count) + value.leftJustified(4, '\0');
}

// IFD0 at offset 8 with the orientation and, when there is one, the pointer
// to the GPS IFD, which follows it at 8 + 2 + 2 * 12 + 4 = 38.
QByteArray Exif(int orientation, const QByteArray& gpsEntries, int gpsCount) {
    QByteArray tiff = QByteArray("II*\0", 4) + Long(8);
    if (gpsCount == 0)
        return QByteArray("Exif\0\0", 6) + tiff + Short(1) +
               Entry(0x0112, 3, 1, Short(orientation)) + Long(0);
    // The pointer's 38 counts from "II", not from the "Exif" prefix, so another entry here would
    // move it by 12.
    tiff += Short(2) + Entry(0x0112, 3, 1, Short(orientation)) + Entry(0x8825, 4, 1, Long(38)) +
            Long(0);
    tiff += Short(gpsCount) + gpsEntries + Long(0);
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray WithExif(const QByteArray& jpeg, const QByteArray& exif) {
    const QByteArray segments =
        Segment(0xE1, exif) +
        Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42)) +
        Segment(0xED, QByteArray("Photoshop 3.0\0", 14)) + Segment(0xFE, "Lake Baikal");
    return jpeg.left(2) + segments + jpeg.mid(2);
}

} // namespace

QByteArray WithCameraMetadata(const QByteArray& jpeg, int orientation) {
    return WithExif(jpeg, Exif(orientation, Entry(0x0001, 2, 2, QByteArray("N\0", 2)), 1));
}

QByteArray WithCameraMetadataNoPosition(const QByteArray& jpeg, int orientation, bool gpsVersion) {
    // Without gpsVersion the count of 0 makes Exif drop this entry and the pointer too.
    return WithExif(jpeg, Exif(orientation, Entry(0x0000, 1, 4, QByteArray("\2\3\0\0", 4)),
                               gpsVersion ? 1 : 0));
}

QList<int> JpegMarkers(const QByteArray& jpeg) {
    QList<int> markers;
    for (qsizetype at = 2; at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF;) {
        const int marker = uchar(jpeg[at + 1]);
        markers.append(marker);
        if (marker == 0xDA)
            break;
        // The length leaves out the two marker bytes, hence the 2: a length of 16 moves on by 18.
        at += 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
    }
    return markers;
}
