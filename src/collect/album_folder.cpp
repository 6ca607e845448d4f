#include "collect/album_folder.h"

#include "generate/album_title.h"
#include "generate/build_album.h"
#include "platform/file_ops.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
#include "state/album_state.h"

#include <QDir>

#include <optional>

namespace {

const QString AlbumExistsMessage =
    QStringLiteral("Фотоальбом с таким именем уже существует. Программа не позволяет "
                   "перезаписывать альбомы. Пожалуйста дайте альбому другое имя. ");
QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::optional<FolderEntry> EntryNamed(const QString& folder, const QString& name) {
    for (const FolderEntry& entry : ListEntries(folder)) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

// Keep mode: the album becomes a new subfolder of the source folder.
std::optional<QString> KeepModeProblem() {
    const QString& title = Album.AlbumTitle;
    if (const auto entry = EntryNamed(Album.SourceFolder, title)) {
        if (entry->isFolder)
            return AlbumExistsMessage;
        return QStringLiteral("В исходной папке уже есть файл с именем %1, поэтому папку альбома "
                              "с таким именем создать нельзя. ")
                   .arg(Quoted(title)) +
               AnotherName;
    }
    if (const FileResult failure = CreateFolder(Album.SourceFolder + title))
        return FailureText(*failure) + QStringLiteral("\n\n") + AnotherName;
    return std::nullopt;
}

// In-place mode: at the end of the build the source folder takes the title as
// its name, so that name must be free beside it.
std::optional<QString> InPlaceProblem() {
    const QString& title = Album.AlbumTitle;
    const std::optional<QString> parent = ParentFolderOf(Album.SourceFolder);
    if (!parent)
        return QStringLiteral("Исходная папка %1 - корень диска, её нельзя переименовать. "
                              "Выберите папку внутри диска или оставьте исходную папку без "
                              "изменений.")
            .arg(Native(Album.SourceFolder));
    // A folder that already bears the title keeps its name.
    if (*parent + title + QLatin1Char('/') == Album.SourceFolder)
        return std::nullopt;
    if (EntryNamed(*parent, title))
        return QStringLiteral("Рядом с исходной папкой, в папке %1, уже есть %2, поэтому исходную "
                              "папку нельзя так переименовать. ")
                   .arg(Native(*parent), Quoted(title)) +
               AnotherName;
    return std::nullopt;
}

} // namespace

PrepareOutcome PrepareAlbumFolder() {
    std::optional<QString> problem = AlbumTitleProblem(Album.AlbumTitle);
    if (!problem)
        problem = Album.KeepSourceFolder ? KeepModeProblem() : InPlaceProblem();
    if (problem) {
        ShowMessage(*problem);
        return PrepareOutcome::BackToSelection;
    }
    return PrepareOutcome::OpenPreparation;
}
