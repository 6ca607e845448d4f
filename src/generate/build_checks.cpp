#include "generate/build_checks.h"

#include "generate/album_layout.h"
#include "generate/album_title.h"
#include "generate/build_album.h"
#include "generate/photo_renames.h"
#include "state/album_state.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString NotBuilt = QStringLiteral("Альбом не создан: ");

FileFailure Refusal(const QString& problem, const QString& path, const QString& advice) {
    return {NotBuilt + problem, path, advice};
}

FileResult CheckAlbumTitle() {
    if (const std::optional<QString> problem = AlbumTitleProblem(Album.AlbumTitle))
        return Refusal(
            QStringLiteral("название альбома «%1» не годится в имя папки").arg(Album.AlbumTitle),
            {}, *problem);
    return std::nullopt;
}

FileResult CheckButtonPictures() {
    for (const QString& name : ButtonPictureNames) {
        const QString path = ButtonPictureSource(name);
        if (!QFileInfo(path).isFile())
            return Refusal(QStringLiteral("в папке программы нет картинки кнопки"), path,
                           QStringLiteral("Установите программу заново."));
    }
    return std::nullopt;
}

FileResult CheckSourceFiles() {
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        QStringList paths = {Album.ImagePaths[k]};
        if (!Album.NoThumbnails)
            paths.append(Album.ThumbPaths[k]);
        for (const QString& path : paths) {
            if (!QFileInfo(path).isFile())
                return Refusal(QStringLiteral("файл изображения не найден"), path,
                               QStringLiteral("Файл удалён или переименован после выбора папки. "
                                              "Выберите папку заново."));
        }
    }
    return std::nullopt;
}

// The same item under two paths: equal paths, or, where the file system
// ignores letter case, one file reached by both. Links are never followed,
// since a rename moves the link itself.
bool SameItem(const QString& first, const QString& second) {
    if (first == second)
        return true;
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.isSymLink() || b.isSymLink() || !a.exists())
        return false;
    return a.canonicalFilePath() == b.canonicalFilePath();
}

FileResult CheckNewPhotoNames() {
    const QList<AlbumFileMove> moves = InPlaceMoves();
    for (qsizetype i = 0; i < moves.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (SameItem(moves[i].from, moves[j].from))
                return Refusal(QStringLiteral("файл входит в альбом дважды"), moves[i].from,
                               QStringLiteral("Выберите папку заново."));
        }
    }
    for (const AlbumFileMove& move : moves) {
        if (!ItemExists(move.to))
            continue;
        const bool ownFile =
            std::any_of(moves.cbegin(), moves.cend(),
                        [&](const AlbumFileMove& own) { return SameItem(own.from, move.to); });
        if (!ownFile)
            return Refusal(QStringLiteral("новое имя фотографии занято файлом не из альбома"),
                           move.to,
                           QStringLiteral("Переименуйте этот файл или уберите его из папки."));
    }
    return std::nullopt;
}

FileResult CheckFolderCanTakeTitle() {
    const std::optional<QString> parent = ParentFolderOf(Album.SourceFolder);
    if (!parent)
        return Refusal(QStringLiteral("корневую папку нельзя сделать альбомом"), Album.SourceFolder,
                       QStringLiteral("Её нельзя переименовать. Выберите папку внутри неё или "
                                      "оставьте исходную папку без изменений."));
    // A folder that already bears the title keeps its name.
    const QString albumFolder = *parent + Album.AlbumTitle;
    if (albumFolder + u'/' != Album.SourceFolder && ItemExists(albumFolder))
        return Refusal(QStringLiteral("рядом с папкой уже есть элемент с названием альбома"),
                       albumFolder, QStringLiteral("Дайте альбому другое название."));
    return std::nullopt;
}

// The settings screen creates the keep mode's album folder; the run only fills it.
FileResult CheckAlbumFolderExists() {
    if (QFileInfo(Album.AlbumFolder).isDir())
        return std::nullopt;
    return Refusal(QStringLiteral("папка альбома не найдена"), Album.AlbumFolder,
                   QStringLiteral("Папка удалена или переименована после подготовки альбома. "
                                  "Подготовьте альбом заново."));
}

FileResult FirstFailure(std::initializer_list<FileResult (*)()> checks) {
    for (const auto check : checks) {
        if (FileResult failure = check())
            return failure;
    }
    return std::nullopt;
}

} // namespace

FileResult CheckKeepModeBuild() {
    return FirstFailure(
        {CheckAlbumTitle, CheckButtonPictures, CheckSourceFiles, CheckAlbumFolderExists});
}

FileResult CheckInPlaceBuild() {
    return FirstFailure({CheckAlbumTitle, CheckFolderCanTakeTitle, CheckButtonPictures,
                         CheckSourceFiles, CheckNewPhotoNames});
}
