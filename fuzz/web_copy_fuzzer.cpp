// libFuzzer's entry: any bytes that begin as a JPEG, written to a file and
// made into a web copy as a build makes one of a photo: the decode with its
// bounds, the resampling and the encode must never read or write outside
// their buffers nor hit undefined behaviour, and must give a copy or a reason.
#include "fuzz_frames.h"
#include "generate/web_copy.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString PhotoPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir folder;
    PhotoPath = folder.filePath(QStringLiteral("photo.jpg"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Other kinds of picture go to the toolkit's own readers.
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return 0;
    if (const QSize frame = ClaimedFrame(data, size);
        !frame.isEmpty() && !QuickToFuzz(data, size, frame))
        return 0;
    QFile file(PhotoPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();
    const WebCopy copy = MakeWebCopy(PhotoPath, WebCopyShape::Fitted, Qt::white);
    if (copy.jpeg.isEmpty() == copy.problem.isEmpty())
        __builtin_trap(); // a copy or a reason, never both nor neither
    return 0;
}
