#include "empty_scans.h"

QByteArray WithEmptyScans(const QByteArray& jpeg, int count) {
    Q_ASSERT(jpeg.endsWith("\xFF\xD9"));
    // One component (the frame's first, id 1), coefficients 1 to 63, no
    // successive approximation.
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10);
    return jpeg.left(jpeg.size() - 2) + scan.repeated(count) + jpeg.right(2);
}
