#include "generate/build_checks.h"

#include "generate/album_layout.h"
#include "generate/photo_renames.h"
#include "platform/file_items.h"
#include "platform/folder_paths.h"
#include "platform/program_folder.h"
#include "state/album_state.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString ChooseAgain = QStringLiteral("Выберите папку заново.");

QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

std::optional<Refusal> CheckAlbumFolder(AlbumFolderStage stage) {
    return AlbumFolderRefusal(Album, stage);
}

std::optional<Refusal> CheckButtonPictures() {
    for (const QString& name : ButtonPictureNames) {
        const QString path = ButtonPictureSource(name);
        if (!QFileInfo(path).isFile())
            return Refusal{QStringLiteral("в папке программы нет картинки кнопки"), path,
                           QStringLiteral("Установите программу заново.")};
        if (!CanRead(path))
            return Refusal{QStringLiteral("картинку кнопки в папке программы нельзя прочитать"),
                           path,
                           QStringLiteral("Проверьте права доступа к ней или установите "
                                          "программу заново.")};
    }
    return std::nullopt;
}

// The album's own files as the collection left them.
QStringList SourcePaths() {
    QStringList paths;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        paths.append(Album.ImagePaths[k]);
        if (!Album.NoThumbnails)
            paths.append(Album.ThumbPaths[k]);
    }
    return paths;
}

std::optional<Refusal> CheckSourceFiles(bool copied) {
    for (const QString& path : SourcePaths()) {
        if (!QFileInfo(path).isFile())
            return Refusal{QStringLiteral("файл изображения не найден"), path,
                           QStringLiteral("Файл удалён или переименован после выбора папки. ") +
                               ChooseAgain};
        if (copied && !CanRead(path))
            return Refusal{QStringLiteral("файл изображения нельзя прочитать"), path,
                           QStringLiteral("Проверьте права доступа к нему.")};
    }
    return std::nullopt;
}

// Renamed in place, a file reached by two entries would leave one page
// without its picture.
std::optional<Refusal> CheckEveryFileOnce() {
    QSet<QPair<quint64, quint64>> seen;
    for (const QString& path : SourcePaths()) {
        const std::optional<ItemIdentity> identity = TargetIdentityOf(path);
        if (!identity)
            continue;
        if (seen.contains({identity->device, identity->inode}))
            return Refusal{QStringLiteral("файл входит в альбом дважды"), path,
                           QStringLiteral("Одна и та же фотография лежит в папке под двумя "
                                          "именами (например, через ссылку). Уберите лишнее имя "
                                          "и выберите папку заново.")};
        seen.insert({identity->device, identity->inode});
    }
    return std::nullopt;
}

// Pages and button pictures replace files of their names: only regular files.
std::optional<Refusal> CheckWrittenNames(const QString& folder) {
    QStringList names = ButtonPictureNames;
    names.append(StartPageName);
    for (qint16 k = 1; k <= Album.PhotoCount; ++k)
        names.append(PhotoPageName(k));
    if (Album.KeepSourceFolder) {
        for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
            names.append(PhotoFileName(k));
            if (!Album.NoThumbnails)
                names.append(ThumbFileName(k));
        }
    }
    for (const QString& name : names) {
        const ItemKind kind = KindOf(folder + name);
        if (kind != ItemKind::Missing && kind != ItemKind::File)
            return Refusal{QStringLiteral("имя файла альбома %1 занято: там %2")
                               .arg(Quoted(name), KindName(kind)),
                           folder + name, QStringLiteral("Переименуйте или уберите это из папки.")};
    }
    return std::nullopt;
}

// Every path the run writes must fit the system's limits.
std::optional<Refusal> CheckPathLengths(const QString& finalFolder) {
    const QString longest = finalFolder + ThumbFileName(MaxPhotos);
    if (EncodedSize(longest) <= PathLimit())
        return std::nullopt;
    return Refusal{QStringLiteral("путь к файлам альбома слишком длинный для системы"), longest,
                   QStringLiteral("Выберите папку ближе к корню диска или дайте альбому "
                                  "название покороче.")};
}

template <typename... Checks> std::optional<Refusal> FirstRefusal(Checks... checks) {
    std::optional<Refusal> refusal;
    ((refusal = refusal ? refusal : checks()), ...);
    return refusal;
}

} // namespace

// In place, a new name held by anything but one of the album's own files
// would stop the renames half-way.
std::optional<Refusal> CheckNewPhotoNames() {
    const QString& folder = Album.SourceFolder;
    const QStringList sources = SourcePaths();
    QHash<QPair<quint64, quint64>, QString> own;
    for (const QString& path : sources) {
        if (const std::optional<ItemIdentity> identity = IdentityOf(path))
            own.insert({identity->device, identity->inode}, path);
    }
    for (const AlbumFileMove& move : InPlaceMoves()) {
        const std::optional<ItemIdentity> holder = IdentityOf(move.to);
        if (!holder || own.contains({holder->device, holder->inode}))
            continue;
        // A card that ignores letter case may number each spelling anew.
        const std::optional<QString> listed = ListedNameOf(folder, move.to.mid(folder.size()));
        if (listed && sources.contains(folder + *listed))
            continue;
        const ItemKind kind = KindOf(move.to);
        return Refusal{
            kind == ItemKind::File
                ? QStringLiteral("новое имя фотографии занято файлом не из альбома")
                : QStringLiteral("новое имя фотографии занято: там %1").arg(KindName(kind)),
            move.to, QStringLiteral("Переименуйте это или уберите из папки.")};
    }
    return std::nullopt;
}

std::optional<Refusal> CheckKeepModeBuild() {
    const QString folder = KeepModeAlbumFolder(Album) + u'/';
    return FirstRefusal([] { return CheckAlbumFolder(AlbumFolderStage::Building); },
                        CheckButtonPictures, [] { return CheckSourceFiles(true); },
                        [&] { return CheckPathLengths(folder); },
                        [&] { return CheckWrittenNames(folder); });
}

std::optional<Refusal> CheckInPlaceBuild() {
    return FirstRefusal(
        [] { return CheckAlbumFolder(AlbumFolderStage::Building); }, CheckButtonPictures,
        [] { return CheckSourceFiles(false); }, CheckEveryFileOnce,
        [] {
            return CheckPathLengths(std::max(
                Album.SourceFolder, *ParentFolderOf(Album.SourceFolder) + Album.AlbumTitle + u'/',
                [](const QString& a, const QString& b) {
                    return EncodedSize(a) < EncodedSize(b);
                }));
        },
        [] { return CheckWrittenNames(Album.SourceFolder); }, CheckNewPhotoNames);
}
