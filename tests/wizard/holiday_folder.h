#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The source folder of the whole runs: three photos named for their texts,
// optionally their thumbnails, and a note that is not a photo.

// The photos in the order the folder lists them: the title before '#', the
// comment after it; "Лодка" has no title of its own. Phones write ".jpeg".
inline const QStringList HolidayPhotos = {"Закат#Солнце садится.jpg", "Лодка.jpeg",
                                          "Маяк#На скале.JPEG"};
inline const QString HolidayNote = QStringLiteral("заметки.txt");

// The thumbnail's name: the photo's with "-m" before the extension.
QString ThumbnailName(const QString& photo);

// Makes the folder and writes the photos, the thumbnails when asked, and the note.
void WriteHolidayFolder(const QString& folder, bool withThumbnails);

// The album's photos (and thumbnails, when given) are these bytes, place by
// place, and its button pictures those of the program's folder.
void VerifyAlbumPictures(const QString& album, const QList<QByteArray>& photos,
                         const QList<QByteArray>& thumbnails);
