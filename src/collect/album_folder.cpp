#include "collect/album_folder.h"

#include "collect/album_folder_rules.h"
#include "platform/desktop/messages.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "state/album_state.h"

PrepareOutcome PrepareAlbumFolder(const AlbumState& album) {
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
