/*
 * Encodes a picture with libjpeg in a chosen coding, and alters finished JPEG bytes by inserting
 * metadata segments or overwriting fields of the frame header. The two altering functions work on
 * the segment layout alone and leave the compressed data as it is, so they can follow the encoder
 * or each other.
 */
#include "unusual_jpegs.h"

#include "jpeg/jpeg_segments.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// The length counts its own two bytes but not the marker's, so a 20-byte body gives 22, stored as
// 00 16. It has 16 bits, so a body may hold at most 65533 bytes.
QByteArray Segment(int marker, const QByteArray& body) {
    const int length = static_cast<int>(body.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) +
           body;
}

} // namespace

QByteArray LibjpegBytes(const QImage& picture, JpegCoding coding) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a libjpeg error, so no failure returns to the
    // caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = rgb.width();
    info.image_height = rgb.height();
    const bool fourColours =
        coding.colours == JpegCoding::Cmyk || coding.colours == JpegCoding::Ycck;
    info.input_components = coding.colours == JpegCoding::Grey ? 1 : fourColours ? 4 : 3;
    info.in_color_space = coding.colours == JpegCoding::Grey ? JCS_GRAYSCALE
                          : fourColours                      ? JCS_CMYK
                                                             : JCS_RGB;
    // The defaults follow from in_color_space, so it is set before them; quality, colour space,
    // progression and arithmetic settings come after, or this call would reset them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, coding.quality, TRUE);
    if (coding.colours == JpegCoding::Ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    // The scan script depends on the components and the colour space, so it comes after the change
    // to YCCK.
    if (coding.progressive)
        jpeg_simple_progression(&info);
    info.arith_code = coding.arithmetic;
    for (int table = 0; table < NUM_ARITH_TBLS; ++table) {
        info.arith_dc_L[table] = UINT8(coding.dcLower);
        info.arith_dc_U[table] = UINT8(coding.dcUpper);
        info.arith_ac_K[table] = UINT8(coding.acKx);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> line(static_cast<std::size_t>(rgb.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const uchar* pixels = rgb.constScanLine(static_cast<int>(info.next_scanline));
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar* pixel = pixels + 3 * x;
            if (coding.colours == JpegCoding::Grey) {
                line[x] = static_cast<unsigned char>(qGray(pixel[0], pixel[1], pixel[2]));
            } else if (fourColours) {
                // Inverted inks under no black: the toolkit shows these values as they are.
                for (int c = 0; c < 3; ++c)
                    line[4 * x + c] = pixel[c];
                line[4 * x + 3] = 255;
            } else {
                for (int c = 0; c < 3; ++c)
                    line[3 * x + c] = pixel[c];
            }
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer is complete only after jpeg_finish_compress, and libjpeg leaves freeing it to the
    // caller, so it is copied first.
    const QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    free(out);
    return bytes;
}

QByteArray WithMetadata(const QByteArray& jpeg, qsizetype bytes) {
    constexpr int Chunk = 65000;
    // Half of the bytes go to each kind of metadata, rounded up to whole segments: 1,000,000 gives
    // 500,000 / 65,000 + 1 = 8 profile chunks. The cap is 255 because a chunk's number and the
    // total take one byte each.
    const int chunks = static_cast<int>(std::min<qsizetype>(255, bytes / 2 / Chunk + 1));
    QByteArray metadata;
    // The Exif segment first, with the orientation as stored; then the rest.
    const QByteArray tiff = QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8) + QByteArray(6, 0);
    metadata += Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
    for (int k = 0; metadata.size() < bytes / 2; ++k)
        metadata += Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff + QByteArray(Chunk, char(k)));
    for (int k = 0; k < chunks; ++k)
        metadata += Segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(k + 1) + char(chunks) +
                                      QByteArray(Chunk, char(k)));
    return jpeg.left(2) + metadata + jpeg.mid(2);
}

// Walks the segments from just after the two-byte start marker and changes the first frame header
// in its own copy of the bytes. Width and height change only when both are given. Without a frame
// header the process aborts.
QByteArray ClaimingFrame(QByteArray jpeg, FrameClaim claim) {
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (IsFrameMarker(marker)) {
            if (claim.marker)
                jpeg[at + 1] = char(claim.marker);
            if (claim.precision)
                jpeg[at + 4] = char(claim.precision);
            if (claim.width && claim.height) {
                // Sizes are stored high byte first, height before width: 3000 becomes 0B B8.
                jpeg[at + 5] = char(claim.height >> 8);
                jpeg[at + 6] = char(claim.height & 0xFF);
                jpeg[at + 7] = char(claim.width >> 8);
                jpeg[at + 8] = char(claim.width & 0xFF);
            }
            return jpeg;
        }
        // The stored length leaves out the two marker bytes, hence the added 2.
        at += 2 + ((static_cast<unsigned char>(jpeg[at + 2]) << 8) |
                   static_cast<unsigned char>(jpeg[at + 3]));
    }
    qFatal("no frame header");
}
