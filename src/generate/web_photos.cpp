/*
 * Writes an album's photos as reduced JPEG copies, with their thumbnails beside them. One
 * WebCopyMaker gets the whole photo list and works in the background while the loop shows progress
 * and pauses for each photo. Once all copies are made, the loop writes them in photo order, and a
 * last call after it writes what remains. A failed copy or write ends the work with a
 * BuildProblem.
 */
#include "generate/web_photos.h"

#include "generate/album_layout.h"
#include "generate/web_copy_maker.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/output_file.h"
#include "state/album_state.h"

#include <QDir>

namespace {

// The result of Close decides whether the file stays. `pending` gets both the path the file was
// opened under and `path`, the name meant for it.
[[nodiscard]] FileResult WriteCopy(const QByteArray& jpeg, const QString& path,
                                   PendingFiles& pending) {
    OutputFile file;
    if (FileResult failure = file.OpenFresh(path, QStringLiteral("Не удалось записать фотографию")))
        return failure;
    file.Write(jpeg);
    FileResult failure = file.Close();
    // A copy cut short (a full disk) never takes the photo's name; the
    // failure is what counts.
    if (failure)
        RemoveFreshFile(file.Path());
    else
        pending.Add(file.Path(), path);
    return failure;
}

Refusal Undecodable(const QString& path, const QString& problem) {
    return Refusal{QStringLiteral("фотографию нельзя уменьшить для WEB: ") + problem, path,
                   QStringLiteral("Замените файл целым или снимите отметку «Уменьшить "
                                  "фотографии для WEB» на экране настройки.")};
}

} // namespace

std::optional<BuildProblem> CopyWebPhotos(const AlbumState& album, const QString& albumFolder,
                                          PendingFiles& pending) {
    const QStringList photos = AlbumPhotoPaths(album);
    // With thumbnails the pages stretch the photo to the window: no border.
    WebCopyMaker maker(photos, album.NoThumbnails ? WebCopyShape::Framed : WebCopyShape::Fitted,
                       QColor(album.BackRed, album.BackGreen, album.BackBlue));
    qint16 written = 0;
    // `written` lives outside the lambda, so each call goes on where the last one stopped: if all
    // copies are first found made at k = 5, photos 1 to 5 are written then, and each later round
    // adds one.
    const auto writeUpTo = [&](qint16 last) -> std::optional<BuildProblem> {
        for (; written < last; ++written) {
            const qint16 k = written + 1;
            if (FileResult failure =
                    WriteCopy(maker.Wait(k - 1).jpeg, albumFolder + PhotoFileName(k), pending))
                return *failure;
            if (!album.NoThumbnails) {
                if (FileResult failure =
                        CopyPlainFile(album.ThumbPaths[k], albumFolder + ThumbFileName(k), pending))
                    return *failure;
            }
        }
        return std::nullopt;
    };
    // Looks at every copy made so far, not just photo k's, so a bad photo far down the list can
    // stop the build early.
    const auto refusal = [&]() -> std::optional<BuildProblem> {
        const int failed = maker.FirstFailure();
        if (failed < 0)
            return std::nullopt;
        // This copy is already made, so Wait returns at once.
        return Undecodable(photos[failed], maker.Wait(failed).problem);
    };
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        ShowProgress(QStringLiteral("Уменьшается для WEB файл изображения:\r\n") +
                         QDir::toNativeSeparators(album.ImagePaths[k]),
                     k);
        Pause(300);
        // Decoded meanwhile, on the other cores.
        maker.Wait(k - 1);
        if (std::optional<BuildProblem> problem = refusal())
            return problem;
        // Copies 1 to k have been waited for and have passed the check above by now.
        if (maker.AllMade()) {
            if (std::optional<BuildProblem> problem = writeUpTo(k))
                return problem;
        }
    }
    maker.WaitForAll();
    if (std::optional<BuildProblem> problem = refusal())
        return problem;
    // Does nothing when the loop's last round has already written everything.
    return writeUpTo(album.PhotoCount);
}
