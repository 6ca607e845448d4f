#pragma once

#include <QByteArray>
#include <QList>

// The JPEG with what a camera and a photo program put after its start: EXIF
// with the orientation (1 to 8) and a GPS position, XMP, IPTC and a comment.
QByteArray WithCameraMetadata(const QByteArray& jpeg, int orientation);
// The same without a position: no GPS IFD, or one with its version alone, as
// a camera with location switched off may write.
QByteArray WithCameraMetadataNoPosition(const QByteArray& jpeg, int orientation, bool gpsVersion);

// The markers of the JPEG's segments before its first scan, in order.
QList<int> JpegMarkers(const QByteArray& jpeg);
