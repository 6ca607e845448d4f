#pragma once

#include <QString>
#include <QStringList>

// The album state as each screen finds it, over real photos in `folder`
// (ending in '/'), on top of a fresh start.

// Photos of these names, written and collected in that order under the title
// "Лето", the folder's names as its listing gives them: what the selection
// screen leaves for the settings screen.
void CollectedAlbum(const QString& folder, const QStringList& photos);

// `count` photos p1.jpg ... (300 x 200) with their texts "Название k" and
// "Строка k" CR LF "ещё строка", as the settings screen leaves them for the
// preparation screen: with thumbnails p1-m.jpg ... when asked, and in keep
// mode the album folder "Лето" made in the source folder.
void PreparedAlbum(const QString& folder, int count, bool thumbnails, bool keep);
