#include "collect/album_folder.h"

#include "collect/album_folder_rules.h"
#include "generate/album_layout.h"
#include "platform/desktop/messages.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_lock.h"
#include "platform/disk/fresh_files.h"
#include "state/album_state.h"

PrepareOutcome PrepareAlbumFolder(const AlbumState& album) {
    // What a build of this album, stopped half-way, left in its folder is the
    // program's own and goes, unless another program is building it now; an
    // album folder left empty so is used again.
    FolderLock lock;
    if (const std::optional<QString> folder = AlbumWorkFolder(album);
        folder && album.KeepSourceFolder && KindOf(*folder) == ItemKind::Folder) {
        if (const std::optional<Refusal> busy = LockAlbumFolder(lock, *folder)) {
            ShowMessage(RefusalText(*busy));
            return PrepareOutcome::Refused;
        }
        RemoveLeftFreshFiles(*folder, IsAlbumFileName);
    }
    if (const std::optional<Refusal> refusal =
            AlbumFolderRefusal(album, AlbumFolderStage::Preparing)) {
        ShowMessage(RefusalText(*refusal));
        return PrepareOutcome::Refused;
    }
    // The keep mode's album folder; an empty one of that name is used as it is.
    const QString folder = KeepModeAlbumFolder(album);
    if (album.KeepSourceFolder && !ItemExists(folder)) {
        if (const FileResult failure = CreateFolder(folder)) {
            ShowMessage(FailureText(*failure));
            return PrepareOutcome::Refused;
        }
        return PrepareOutcome::MadeFolder;
    }
    return PrepareOutcome::Prepared;
}
