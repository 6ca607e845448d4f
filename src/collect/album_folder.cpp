#include "collect/album_folder.h"

#include "generate/build_album.h"
#include "platform/file_ops.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
#include "state/album_state.h"

#include <QDir>

#include <optional>

namespace {

const QString AnotherName = QStringLiteral("Пожалуйста, дайте альбому другое имя.");
const QString AlbumExistsMessage =
    QStringLiteral("Фотоальбом с таким именем уже существует. Программа не позволяет "
                   "перезаписывать альбомы. Пожалуйста дайте альбому другое имя. ");
// The longest file name that common file systems take.
constexpr int MaxNameBytes = 255;

QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The title names a folder, so it must be one plain folder name.
std::optional<QString> TitleProblem(const QString& title) {
    if (title.isEmpty())
        return QStringLiteral("Название альбома пустое, а оно будет именем папки альбома. "
                              "Пожалуйста, дайте альбому название.");
    if (title == QLatin1String(".") || title == QLatin1String(".."))
        return QStringLiteral("Название альбома %1 не может быть именем папки. ")
                   .arg(Quoted(title)) +
               AnotherName;
    if (title.contains(QLatin1Char('/')) || title.contains(QLatin1Char('\\')))
        return QStringLiteral("Название альбома будет именем папки, поэтому в нём не может быть "
                              "знаков «/» и «\\». ") +
               AnotherName;
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("В названии альбома есть управляющий символ (например, перевод "
                                  "строки или табуляция), а оно будет именем папки. ") +
                   AnotherName;
    }
    if (title.toUtf8().size() > MaxNameBytes)
        return QStringLiteral("Название альбома слишком длинное для имени папки: можно не более "
                              "255 байт (латинская буква занимает 1 байт, русская - 2). "
                              "Пожалуйста, дайте альбому название покороче.");
    return std::nullopt;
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
    std::optional<QString> problem = TitleProblem(Album.AlbumTitle);
    if (!problem)
        problem = Album.KeepSourceFolder ? KeepModeProblem() : InPlaceProblem();
    if (problem) {
        ShowMessage(*problem);
        return PrepareOutcome::BackToSelection;
    }
    return PrepareOutcome::OpenPreparation;
}
