#include "screens/picture_preview.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

void ShowPicture(QLabel* box, const QString& path) {
    box->clear();
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // A JPEG decoder scales while it decodes, so a large photo never lies in
    // memory at full size.
    reader.setScaledSize(box->contentsRect().size());
    const QImage picture = reader.read();
    if (!picture.isNull())
        box->setPixmap(QPixmap::fromImage(picture));
}
