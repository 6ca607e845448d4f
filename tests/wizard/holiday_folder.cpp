/*
 * Writes the holiday folder that the wizard tests start from and checks the pictures of the
 * finished album against given bytes. Folder and album paths are joined to file names directly, so
 * they must end with a slash.
 */
#include "holiday_folder.h"

#include "fixtures.h"

#include <QDir>
#include <QTest>

QString ThumbnailName(const QString& photo) {
    // Splits at the last dot, so "Лодка.jpeg" gives "Лодка-m.jpeg" and the extension keeps its
    // spelling.
    const qsizetype point = photo.lastIndexOf(u'.');
    return photo.left(point) + QStringLiteral("-m") + photo.mid(point);
}

void WriteHolidayFolder(const QString& folder, bool withThumbnails) {
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < HolidayPhotos.size(); ++i) {
        WriteJpeg(folder + HolidayPhotos[i], i + 1, 160, 120);
        if (withThumbnails)
            WriteJpeg(folder + ThumbnailName(HolidayPhotos[i]), i + 11, 40, 30);
    }
    WriteBytes(folder + HolidayNote, "Купить плёнку.\r\n");
}

void VerifyAlbumPictures(const QString& album, const QList<QByteArray>& photos,
                         const QList<QByteArray>& thumbnails) {
    for (int k = 1; k <= photos.size(); ++k)
        QVERIFY2(ReadBytes(album + QStringLiteral("n%1.jpg").arg(k)) == photos[k - 1],
                 qPrintable(QStringLiteral("photo %1").arg(k)));
    for (int k = 1; k <= thumbnails.size(); ++k)
        QVERIFY2(ReadBytes(album + QStringLiteral("n%1-m.jpg").arg(k)) == thumbnails[k - 1],
                 qPrintable(QStringLiteral("thumbnail %1").arg(k)));
    for (const char* button : {"back-bt.gif", "for-bt.gif", "ish-bt.gif"}) {
        const QByteArray picture = ReadBytes(TestProgramFolder() + QLatin1Char('/') + button);
        // Checked first, since two empty reads would compare equal and pass.
        QVERIFY2(!picture.isEmpty(), button);
        QVERIFY2(ReadBytes(album + button) == picture, button);
    }
}
