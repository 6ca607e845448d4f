#pragma once

#include "platform/disk/folder_listing.h"
#include "state/album_state.h"

#include <QString>

#include <optional>

// Shown when the chosen folder holds no photo.
inline const QString NoImagesMessage = QStringLiteral("В выбранной папке нет файлов изображений");
// The album title the title box starts with.
inline const QString DefaultAlbumTitle = QStringLiteral("Мой фотоальбом");

// The drive list now shows `drive` (a root such as "/" or "D:/"): returns the
// folder the folder list moves to, whose change then runs FolderChange.
QString DriveChange(const QString& drive);

struct FolderChangeResult {
    QString folderText;    // the text for the folder box
    FolderListing listing; // the folder's one listing, for the folder and file lists
};

// The folder list now shows `folder`: an in-place conversion that a crash
// stopped there is completed first; then SourceFolder becomes the folder,
// ending in '/', and PhotoCount the number of its photos, from one listing.
FolderChangeResult FolderChange(AlbumState& album, const QString& folder);

struct FileClickResult {
    QString folderText;                 // the text for the folder box
    std::optional<QString> previewPath; // the picture the preview box shows, if any
};

// The file list's selected file was clicked.
FileClickResult FileClick(AlbumState& album, const QString& fileName);

// "Настроить": takes the title typed in the title box, lists the folder once
// for the whole collection (FolderPhotoNames), leaves out the files that the
// album cannot take (LeaveOutUnreadablePhotos) and collects up to 40 of the
// photos left, leaving out the thumbnails of the folder's other photos.
// Returns true when the settings screen opens.
bool CollectImages(AlbumState& album, const QString& titleText);
