#include "generate/web_copy_decode.h"

#include "generate/lanczos_resampler.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/scaled_progressive_jpeg.h"
#include "platform/disk/read_file.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

// libjpeg scales by M/8 while it decodes.
constexpr int ScaleDenominator = 8;

// What a copy's own pictures hold once the photo is decoded: the photo, it
// turned upright, the framed page and the encoded bytes.
constexpr qint64 CopyPicturesBytes = qint64(8) * 1024 * 1024;

// Why a decode was stopped before libjpeg found the file wrong.
enum class DecodeBound { None, Scans, Time };

struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf jump;
    bool cutShort = false;
    DecodeBound bound = DecodeBound::None;
    char message[JMSG_LENGTH_MAX] = {};
};

struct JpegProgress : jpeg_progress_mgr {
    std::chrono::steady_clock::time_point deadline;
};

extern "C" void StopDecode(j_common_ptr info) {
    auto* errors = static_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning is no reason to stop, except one that says the picture ends
// before its last row: libjpeg fills the rest with grey.
extern "C" void NoteWarning(j_common_ptr info, int level) {
    auto* errors = static_cast<JpegErrors*>(info->err);
    if (level < 0 &&
        (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        errors->cutShort = true;
}

// libjpeg calls this at each row of each scan, also while it reads the scans
// of a progressive file ahead of the first row: a file of thousands of scans,
// or a decode that runs too long, is stopped there.
extern "C" void CheckBounds(j_common_ptr info) {
    auto* errors = static_cast<JpegErrors*>(info->err);
    const auto* progress = static_cast<const JpegProgress*>(info->progress);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegScanLimit)
        errors->bound = DecodeBound::Scans;
    else if (std::chrono::steady_clock::now() > progress->deadline)
        errors->bound = DecodeBound::Time;
    else
        return;
    std::longjmp(errors->jump, 1);
}

// One JPEG decode, read from its file as it goes. Not mapped: another
// program that cuts the file short meanwhile would end the process with a
// bus error; read, the decode just ends early and says so. Everything that
// the jumps of libjpeg's error exits cross is plain data.
class JpegDecode {
public:
    explicit JpegDecode(const QString& path) {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = StopDecode;
        errors.emit_message = NoteWarning;
        jpeg_create_decompress(&info);
        progress.progress_monitor = CheckBounds;
        progress.deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(JpegDecodeSeconds);
        info.progress = &progress;
        QFile file;
        if (!OpenForReading(path, file))
            return;
        if (const int handle = ::dup(file.handle()); handle >= 0) {
            stream = ::fdopen(handle, "rb");
            if (!stream)
                ::close(handle);
        }
        if (stream) {
            unsigned char start[2] = {};
            jpeg = std::fread(start, 1, 2, stream) == 2 && start[0] == 0xFF && start[1] == 0xD8;
            std::rewind(stream);
        }
    }
    ~JpegDecode() {
        jpeg_destroy_decompress(&info);
        if (stream)
            std::fclose(stream);
    }
    JpegDecode(const JpegDecode&) = delete;
    JpegDecode& operator=(const JpegDecode&) = delete;

    bool IsJpeg() const { return jpeg; }

    bool ReadHeader() {
        if (setjmp(errors.jump))
            return false;
        jpeg_stdio_src(&info, stream);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        jpeg_read_header(&info, TRUE);
        return true;
    }

    QSize Stored() const { return QSize(int(info.image_width), int(info.image_height)); }

    // The decode's output at scale M/8, and what it holds while it runs.
    QSize ScaledBy(int m) {
        info.scale_num = unsigned(m);
        info.scale_denom = ScaleDenominator;
        jpeg_calc_output_dimensions(&info);
        return QSize(int(info.output_width), int(info.output_height));
    }
    // What the decode holds at most, into a copy of `target`:
    // while it runs, the decoder, its row, the resampler's rows and the
    // copy; then, the decoder gone, the copy's own pictures and bytes.
    qint64 HeldBytes(QSize output, QSize target) const {
        const qint64 receiver = qint64(output.width()) * 4 +
                                LanczosResampler::HeldBytes(output, target) +
                                qint64(target.width()) * target.height() * 3;
        // A progressive file read here keeps what the scaled picture needs,
        // the copy only once its coefficients have gone; read by libjpeg,
        // every coefficient of the full picture.
        qint64 decoding = receiver;
        if (OwnProgressive()) {
            decoding = OwnProgressiveBytes(receiver);
        } else if (info.progressive_mode) {
            decoding += CoefficientBytes();
        }
        return std::max(decoding, CopyPicturesBytes);
    }

    // Whether a progressive file is decoded at the scale set last by the
    // decoder that holds only what the scaled picture needs, as it always
    // is where it can be: the same photo then always gives the same copy.
    bool OwnProgressive() const {
        if (!info.progressive_mode || info.data_precision != 8)
            return false;
        const qint64 own = OwnProgressiveBytes(0);
        return own > 0 && own < CoefficientBytes();
    }
    qint64 OwnProgressiveBytes(qint64 receiver) const {
        std::vector<JpegSampling> sampling;
        for (int c = 0; c < info.num_components; ++c)
            sampling.push_back({info.comp_info[c].h_samp_factor, info.comp_info[c].v_samp_factor});
        return ScaledProgressiveBytes(Stored(), sampling, int(info.scale_num), receiver);
    }
    // What libjpeg keeps of a progressive picture: every coefficient.
    qint64 CoefficientBytes() const {
        qint64 bytes = 0;
        for (int c = 0; c < info.num_components; ++c)
            bytes += qint64(info.comp_info[c].width_in_blocks) *
                     info.comp_info[c].height_in_blocks * DCTSIZE2 * qint64(sizeof(JCOEF));
        return bytes;
    }

    // The decode by that decoder, giving its rows
    // to `row`: Whole when it gave the whole picture, NotHandled when it
    // gave none and the file is for libjpeg, which reads on as before;
    // anything else says why, as the errors do.
    ScaledDecodeEnd DecodeOwnProgressive(QSize output,
                                         const std::function<void(const uchar*)>& row) {
        // The file read a window at a time from its start, and then the
        // stream back where libjpeg left it, which reads on from there if it
        // is to decode.
        const long at = std::ftell(stream);
        if (at < 0)
            return ScaledDecodeEnd::NotHandled;
        JpegWindow file([this](std::uint8_t* into,
                               std::size_t most) { return std::fread(into, 1, most, stream); },
                        [this] { return std::fseek(stream, 0, SEEK_SET) == 0; });
        int rows = 0;
        const ScaledDecodeEnd end = DecodeScaledProgressiveJpeg(
            file, int(info.scale_num), output, progress.deadline, [&](const uchar* line) {
                row(line);
                ++rows;
            });
        std::fseek(stream, at, SEEK_SET);
        switch (end) {
        case ScaledDecodeEnd::Whole:
            if (rows == output.height())
                return end;
            break;
        case ScaledDecodeEnd::NotHandled:
            return end;
        case ScaledDecodeEnd::CutShort:
            errors.cutShort = true;
            return end;
        case ScaledDecodeEnd::TooManyScans:
            errors.bound = DecodeBound::Scans;
            return end;
        case ScaledDecodeEnd::TooLong:
            errors.bound = DecodeBound::Time;
            return end;
        case ScaledDecodeEnd::Corrupt:
            break;
        }
        std::snprintf(errors.message, sizeof errors.message, "Invalid progressive JPEG data");
        return ScaledDecodeEnd::Corrupt;
    }

    QColorSpace ColourSpace() {
        JOCTET* profile = nullptr;
        unsigned int size = 0;
        if (!jpeg_read_icc_profile(&info, &profile, &size))
            return {};
        const QColorSpace space =
            QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<char*>(profile), int(size)));
        std::free(profile);
        return space;
    }

    bool IsCmyk() const {
        return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    }

    // The decode in steps: start, then rows in turn into `rows` (RGB888,
    // `stride` bytes apart), then the end, which tells whether the picture
    // was whole. A CMYK photo goes through `cmykRow`, four bytes a pixel.
    bool Start(bool cmyk) {
        if (setjmp(errors.jump))
            return false;
        info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        jpeg_start_decompress(&info);
        return true;
    }
    bool ReadRows(uchar* rows, qsizetype stride, int count, uchar* cmykRow) {
        if (setjmp(errors.jump))
            return false;
        ReadRowsUnguarded(rows, stride, count, cmykRow);
        return true;
    }
    bool Finish() {
        if (setjmp(errors.jump))
            return false;
        jpeg_finish_decompress(&info);
        return !errors.cutShort;
    }

    const char* Message() const { return errors.message; }
    bool CutShort() const { return errors.cutShort; }
    DecodeBound Bound() const { return errors.bound; }

private:
    // Outside the frame that set the jump, so that its locals are never
    // left to a longjmp.
    [[gnu::noinline]] void ReadRowsUnguarded(uchar* rows, qsizetype stride, int count,
                                             uchar* cmykRow) {
        for (int row = 0; row < count; ++row) {
            uchar* line = rows + row * stride;
            JSAMPROW target = cmykRow ? cmykRow : line;
            jpeg_read_scanlines(&info, &target, 1);
            if (cmykRow)
                CmykToRgb(cmykRow, line, int(info.output_width));
        }
    }

    // Photo programs write CMYK JPEGs inverted (Adobe's convention).
    static void CmykToRgb(const uchar* in, uchar* out, int width) {
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const int k = in[3];
            out[0] = uchar(k * in[0] / 255);
            out[1] = uchar(k * in[1] / 255);
            out[2] = uchar(k * in[2] / 255);
        }
    }

    std::FILE* stream = nullptr;
    bool jpeg = false;
    jpeg_decompress_struct info{};
    JpegErrors errors;
    JpegProgress progress{};
};

// The toolkit's reader gets the file opened by the name's own bytes, which its
// own open would not reach for every name.
QImageIOHandler::Transformations OrientationOf(const QString& path) {
    QFile file;
    if (!OpenForReading(path, file))
        return QImageIOHandler::TransformationNone;
    QImageReader reader(&file);
    return reader.transformation();
}

// The photo's upright size fitted into the box in its own proportions. A
// framed copy fills the box as the page would; a fitted one is never enlarged.
QSize FittedSize(QSize upright, WebCopyShape shape) {
    double scale = std::min(double(WebCopyBox.width()) / upright.width(),
                            double(WebCopyBox.height()) / upright.height());
    if (shape == WebCopyShape::Fitted)
        scale = std::min(scale, 1.0);
    return QSize(qBound(1, qRound(upright.width() * scale), WebCopyBox.width()),
                 qBound(1, qRound(upright.height() * scale), WebCopyBox.height()));
}

// The smallest M of the decode's M/8 that still gives twice the copy's size
// in both directions, or the full size. A decode at a smaller scale
// transforms each block alone, and the frequencies above the scaled
// picture's that its window lets through fold back: at twice the size they
// fold above the copy's, where the Lanczos filter takes them away. At the
// copy's size a zone plate's likeness to the reference falls from 0.99 to
// 0.70 (2/8) or 0.93 (3/8).
int ScaleFor(JpegDecode& decode, QSize storedTarget) {
    for (int m = 1; m < ScaleDenominator; ++m) {
        const QSize output = decode.ScaledBy(m);
        if (output.width() >= 2 * storedTarget.width() &&
            output.height() >= 2 * storedTarget.height())
            return m;
    }
    return ScaleDenominator;
}

QSize StoredTarget(QSize stored, QImageIOHandler::Transformations turn, WebCopyShape shape) {
    const QSize upright = QuarterTurned(turn) ? stored.transposed() : stored;
    const QSize fitted = FittedSize(upright, shape);
    return QuarterTurned(turn) ? fitted.transposed() : fitted;
}

// Why a JPEG did not decode, as the user reads it.
QString JpegProblem(const JpegDecode& decode) {
    if (decode.Bound() == DecodeBound::Scans)
        return QStringLiteral("в файле больше %1 проходов изображения (сканов): так "
                              "фотоаппараты и редакторы фотографии не записывают")
            .arg(JpegScanLimit);
    if (decode.Bound() == DecodeBound::Time)
        return QStringLiteral("изображение декодируется дольше %1 секунд").arg(JpegDecodeSeconds);
    if (decode.CutShort())
        return QStringLiteral("файл обрывается раньше конца изображения");
    return QStringLiteral("изображение в файле повреждено (%1)")
        .arg(QString::fromLocal8Bit(decode.Message()));
}

// Decodes row by row and resamples each row into `copy` as it comes, so that
// the picture at the decode's size is never held; false when the picture
// does not decode to its end.
bool DecodeResampled(JpegDecode& decode, QSize output, QSize target, QImage& copy) {
    if (decode.OwnProgressive()) {
        // The copy is made once the rows come, after the coefficients have
        // gone: the two never stand in memory at once.
        std::optional<LanczosResampler> resampler;
        const ScaledDecodeEnd end = decode.DecodeOwnProgressive(output, [&](const uchar* row) {
            if (!resampler) {
                copy = QImage(target, QImage::Format_RGB888);
                resampler.emplace(output, copy);
            }
            resampler->AddRow(row);
        });
        if (end != ScaledDecodeEnd::NotHandled)
            return end == ScaledDecodeEnd::Whole;
    }
    copy = QImage(target, QImage::Format_RGB888);
    std::vector<uchar> row(size_t(output.width()) * 3);
    std::vector<uchar> cmykRow(decode.IsCmyk() ? size_t(output.width()) * 4 : 0);
    uchar* cmyk = cmykRow.empty() ? nullptr : cmykRow.data();
    if (!decode.Start(cmyk))
        return false;
    LanczosResampler resampler(output, copy);
    for (int y = 0; y < output.height(); ++y) {
        if (!decode.ReadRows(row.data(), qsizetype(row.size()), 1, cmyk))
            return false;
        resampler.AddRow(row.data());
    }
    return decode.Finish();
}

DecodedPhoto DecodeJpeg(JpegDecode& decode, const QString& path, WebCopyShape shape) {
    DecodedPhoto result;
    if (!decode.ReadHeader()) {
        result.problem = JpegProblem(decode);
        return result;
    }
    result.turn = OrientationOf(path);
    result.space = decode.ColourSpace();
    const QSize target = StoredTarget(decode.Stored(), result.turn, shape);
    const QSize output = decode.ScaledBy(ScaleFor(decode, target));
    if (!DecodeResampled(decode, output, target, result.photo)) {
        result.photo = QImage();
        result.problem = JpegProblem(decode);
    }
    return result;
}

// A file named .jpg that holds another kind of picture: read whole by the
// toolkit, upright already.
DecodedPhoto DecodeOther(const QString& path, WebCopyShape shape) {
    DecodedPhoto result;
    QFile file;
    QImageReader reader;
    if (OpenForReading(path, file))
        reader.setDevice(&file);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        result.problem = QStringLiteral("файл не читается как изображение");
        return result;
    }
    result.space = picture.colorSpace();
    result.turn = QImageIOHandler::TransformationNone;
    result.photo = LanczosResampled(picture, StoredTarget(picture.size(), result.turn, shape));
    return result;
}

} // namespace

qint64 WebCopyMemory(const QString& path) {
    JpegDecode decode(path);
    if (!decode.IsJpeg() || !decode.ReadHeader())
        return 0;
    const QSize target = StoredTarget(decode.Stored(), OrientationOf(path), WebCopyShape::Framed);
    const QSize output = decode.ScaledBy(ScaleFor(decode, target));
    return decode.HeldBytes(output, target);
}

DecodedPhoto DecodeForWebCopy(const QString& path, WebCopyShape shape) {
    JpegDecode decode(path);
    return decode.IsJpeg() ? DecodeJpeg(decode, path, shape) : DecodeOther(path, shape);
}
