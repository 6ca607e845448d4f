/*
 * Both functions take the size from the label's contents rectangle, so a picture requested ahead
 * matches the one shown later as long as the box keeps its size.
 */
#include "screens/picture_preview.h"

#include "preview/preview_cache.h"

#include <QLabel>
#include <QPixmap>

void ShowPicture(QLabel* box, const QString& path) {
    const QPixmap picture = PreviewPixmap(path, box->contentsRect().size());
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(picture);
}

void DecodeAhead(const QList<PictureAhead>& pictures) {
    QList<PreviewRequest> requests;
    for (const PictureAhead& picture : pictures)
        requests.append({picture.path, picture.box->contentsRect().size()});
    DecodePreviewsAhead(requests);
}
