#pragma once

#include "state/album_state.h"

#include <QString>

#include <optional>

// Why the album cannot be made as the state stands: what is wrong, the item
// it concerns (may be empty), and what the user can do.
struct Refusal {
    QString problem; // a phrase that starts in lower case
    QString item;
    QString advice;
};

// A name as the messages quote it: «name».
QString Quoted(const QString& name);

// The refusal as a message of its own.
QString RefusalText(const Refusal& refusal);

// The rules about the album's folder, for both modes: the title must name a
// folder, an album of that name must not exist, no other item may hold the
// name, a root or a mounted disk cannot be renamed, and the folders involved
// must let this user change them. "Подготовить" asks before the keep mode's
// album folder exists, the build asks again just before it changes anything.
enum class AlbumFolderStage {
    Preparing, // the keep mode's album folder is still to be made (or an empty one reused)
    Building,  // the keep mode's album folder must be there
};
std::optional<Refusal> AlbumFolderRefusal(const AlbumState& album, AlbumFolderStage stage);

// Keep mode, at «Создать»: the album folder may hold nothing but the files
// this program wrote there, as it left them (or nothing at all). Anything
// else is another program's, an album of its own perhaps, and is never
// written over.
std::optional<Refusal> ForeignAlbumContentRefusal(const AlbumState& album);

// The folder that a build of the album writes into: the keep mode's album
// folder (none while the title names no folder) or the source folder.
std::optional<QString> AlbumWorkFolder(const AlbumState& album);

// Takes the lock of the album's work folder, for the build or for removing
// what a stopped build left there (RemoveLeftFreshFiles); refused, by the
// folder's name, while another program holds it to make this album.
class FolderLock;
std::optional<Refusal> LockAlbumFolder(FolderLock& lock, const QString& folder);

// The folder of the keep mode's album: SourceFolder followed by the title.
QString KeepModeAlbumFolder(const AlbumState& album);
