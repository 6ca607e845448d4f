#include "screens/picture_preview.h"

#include "generate/web_copy.h"
#include "generate/web_copy_mark.h"
#include "preview/preview_cache.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QtMath>

namespace {

// Paints the frame of a framed web copy's picture in `colour`: the copy's
// mark, in its first bytes, says where its photo lies. The kept picture is
// left as it was decoded, so a colour changed again paints it again.
void PaintFrame(QPixmap& picture, const QString& path, QColor colour) {
    const std::optional<WebCopyMark> mark = WebCopyMarkOfFile(path);
    if (!mark || mark->background == colour || !FramesPhoto(*mark, WebCopyBox))
        return;
    const QSizeF shown = picture.deviceIndependentSize();
    const qreal x = shown.width() / WebCopyBox.width();
    const qreal y = shown.height() / WebCopyBox.height();
    // The pixels wholly within the photo keep theirs; the rest, where the
    // old frame shows or blends in, take the new colour.
    const QRect photo(QPoint(qCeil(mark->photo.left() * x), qCeil(mark->photo.top() * y)),
                      QPoint(qFloor((mark->photo.right() + 1) * x) - 1,
                             qFloor((mark->photo.bottom() + 1) * y) - 1));
    QPainter painter(&picture);
    painter.setClipRegion(QRegion(QRect(QPoint(0, 0), shown.toSize())).subtracted(photo));
    painter.fillRect(QRectF(QPointF(0, 0), shown), colour);
}

} // namespace

void ShowPicture(QLabel* box, const QString& path, std::optional<QColor> frame) {
    QPixmap picture = PreviewPixmap(path, box->contentsRect().size());
    if (picture.isNull()) {
        box->clear();
        return;
    }
    if (frame)
        PaintFrame(picture, path, *frame);
    box->setPixmap(picture);
}

void DecodeAhead(const QList<PictureAhead>& pictures) {
    QList<PreviewRequest> requests;
    for (const PictureAhead& picture : pictures)
        requests.append({picture.path, picture.box->contentsRect().size()});
    DecodePreviewsAhead(requests);
}
