#include "generate/build_album.h"

// Stub: being written.
std::optional<QString> ParentFolderOf(const QString&) { return std::nullopt; }
FileResult BuildAlbum() { return std::nullopt; }
