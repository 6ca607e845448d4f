#pragma once

#include <QString>

// Messages that several tests expect, as the user reads them.

// Keep mode: an album of that title is already in the source folder.
inline const QString AlbumExistsMessage = QStringLiteral(
    "Фотоальбом с таким именем уже существует. Программа не позволяет перезаписывать альбомы. "
    "Пожалуйста дайте альбому другое имя. ");
