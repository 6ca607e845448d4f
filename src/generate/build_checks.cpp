/*
 * Looks for what would stop an album build half-way and gives the first obstacle found as a
 * Refusal, or none. The keep mode and the in-place build each have an entry point that looks at
 * the source files once and hands its checks to FirstRefusal, whose order decides which problem
 * the user reads. The in-place build comes back through CheckNewPhotoNames after writing its pages
 * and before its renames, because the folder may have changed in the meantime.
 */
#include "generate/build_checks.h"

#include "generate/album_layout.h"
#include "generate/photo_renames.h"
#include "platform/desktop/program_folder.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/rename_journal.h"
#include "platform/disk/written_files.h"
#include "state/album_state.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString ChooseAgain = QStringLiteral("Выберите папку заново.");

// In place, the button pictures are copied only after the photos are renamed, so a missing one has
// to be found here, before the folder is touched.
std::optional<Refusal> CheckButtonPictures() {
    for (const QString& name : ButtonPictureNames) {
        const QString path = ButtonPictureSource(name);
        if (FactsOf(path).targetKind != ItemKind::File)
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

// One of the album's own files, looked at once for all the checks.
struct SourceFile {
    QString path;
    // A snapshot from the moment of the look and not refreshed: a later check that needs current
    // facts has to build a new list.
    ItemFacts facts;
};

QList<SourceFile> LookAtSourceFiles(const AlbumState& album) {
    QList<SourceFile> files;
    for (const QString& path : AlbumSourcePaths(album))
        files.append({path, FactsOf(path)});
    return files;
}

std::optional<Refusal> CheckSourceFiles(const QList<SourceFile>& files, bool copied) {
    for (const SourceFile& file : files) {
        if (file.facts.targetKind != ItemKind::File)
            return Refusal{QStringLiteral("файл изображения не найден"), file.path,
                           QStringLiteral("Файл удалён или переименован после выбора папки. ") +
                               ChooseAgain};
        // Only the keep mode passes `copied` as true, since it reads the photos to copy them; the
        // in-place build renames them and passes false.
        if (copied && !CanRead(file.path))
            return Refusal{QStringLiteral("файл изображения нельзя прочитать"), file.path,
                           QStringLiteral("Проверьте права доступа к нему.")};
    }
    return std::nullopt;
}

using IdentityKey = QPair<quint64, quint64>;

// An inode number is unique only within its device, so both make the key.
IdentityKey KeyOf(const ItemIdentity& identity) {
    return {identity.device, identity.inode};
}

// Renamed in place, a file reached by two entries would leave one page
// without its picture.
std::optional<Refusal> CheckEveryFileOnce(const QList<SourceFile>& files) {
    QSet<IdentityKey> seen;
    for (const SourceFile& file : files) {
        const std::optional<ItemIdentity>& identity = file.facts.targetIdentity;
        // A file without an identity cannot be compared and passes; CheckSourceFiles, run earlier,
        // has already refused missing ones.
        if (!identity)
            continue;
        if (seen.contains(KeyOf(*identity)))
            return Refusal{QStringLiteral("файл входит в альбом дважды"), file.path,
                           QStringLiteral("Одна и та же фотография лежит в папке под двумя "
                                          "именами (например, через ссылку). Уберите лишнее имя "
                                          "и выберите папку заново.")};
        seen.insert(KeyOf(*identity));
    }
    return std::nullopt;
}

// Pages and button pictures replace files of their names: only regular files.
std::optional<Refusal> CheckWrittenNames(const AlbumState& album, const QString& folder) {
    QStringList names = ButtonPictureNames;
    names.append(StartPageName);
    for (qint16 k = 1; k <= album.PhotoCount; ++k)
        names.append(PhotoPageName(k));
    // Copies take the photo names only in the keep mode. In place those names may rightly be held
    // by the album's own photos, so CheckNewNames judges them instead.
    if (album.KeepSourceFolder) {
        for (qint16 k = 1; k <= album.PhotoCount; ++k) {
            names.append(PhotoFileName(k));
            if (!album.NoThumbnails)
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
    // Measured with the highest photo number whatever PhotoCount is, so the answer depends on the
    // folder's path and not on the album's size.
    const QString longest = finalFolder + ThumbFileName(MaxPhotos);
    // Each file is written first under a longer name beside its own.
    if (EncodedSize(FreshPathFor(longest, 0)) <= PathLimit())
        return std::nullopt;
    return Refusal{QStringLiteral("путь к файлам альбома слишком длинный для системы"), longest,
                   QStringLiteral("Выберите папку ближе к корню диска или дайте альбому "
                                  "название покороче.")};
}

// In place, a new name held by anything but one of the album's own files
// would stop the renames half-way.
std::optional<Refusal> CheckNewNames(const AlbumState& album, const QList<SourceFile>& files) {
    const QString& folder = album.SourceFolder;
    QSet<IdentityKey> own;
    QSet<QString> ownPaths;
    for (const SourceFile& file : files) {
        if (file.facts.identity)
            own.insert(KeyOf(*file.facts.identity));
        ownPaths.insert(file.path);
    }
    for (const AlbumFileMove& move : InPlaceMoves(album)) {
        const std::optional<ItemIdentity> holder = IdentityOf(move.to);
        // A free name is fine, and so is one held by another photo of this album, as when photos 1
        // and 2 change places.
        if (!holder || own.contains(KeyOf(*holder)))
            continue;
        // A card that ignores letter case may number each spelling anew.
        const std::optional<QString> listed = ListedNameOf(folder, move.to.mid(folder.size()));
        // The second way to know an own file, for when identities do not match: the name as the
        // folder lists it is looked up among the album's paths. Cutting off folder.size()
        // characters leaves the bare name because `folder` ends in a slash.
        if (listed && ownPaths.contains(folder + *listed))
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

// A conversion of the folder, by another program or stopped half-way, keeps
// its rename journal there until its last rename. The one a failed run of
// this program left is taken up again by the next.
std::optional<Refusal> CheckNoConversionUnderWay(const QString& folder) {
    const QString journal = folder + RenameJournalName;
    if (!ItemExists(journal) || IsAsThisProgramLeftIt(journal))
        return std::nullopt;
    return Refusal{QStringLiteral("эту папку уже превращает в альбом другая программа, или такое "
                                  "превращение было прервано"),
                   journal,
                   QStringLiteral("В папке лежит список его переименований. Дождитесь, пока "
                                  "другая программа закончит, и выберите папку заново: "
                                  "прерванные переименования программа завершит сама или скажет, "
                                  "что им мешает.")};
}

// The longer of the source folder's path and the path it ends under.
QString LongerFolderPath(const AlbumState& album) {
    // Files are written under the old folder name and the folder is renamed afterwards, so both
    // paths must fit. For "/a/b/" and the title "Summer" the result is "/a/Summer/". The source
    // folder must have a parent, as the optional is read directly.
    const QString renamed = *ParentFolderOf(album.SourceFolder) + album.AlbumTitle + u'/';
    return EncodedSize(renamed) > EncodedSize(album.SourceFolder) ? renamed : album.SourceFolder;
}

// The comma fold runs the checks from left to right, and once one has refused, the rest are not
// called. If the second of three refuses, the third never runs. Checks are passed as callables for
// this reason, and a later one may count on the earlier ones having passed.
template <typename... Checks> std::optional<Refusal> FirstRefusal(Checks... checks) {
    std::optional<Refusal> refusal;
    ((refusal = refusal ? refusal : checks()), ...);
    return refusal;
}

} // namespace

std::optional<Refusal> CheckNewPhotoNames(const AlbumState& album,
                                          const std::optional<ItemIdentity>& folder) {
    const QString& source = album.SourceFolder;
    // `folder` is the identity taken when the conversion began. None then, none now, or a
    // different folder under the same path all refuse, since the renames would otherwise go to the
    // wrong place.
    if (!folder || IdentityOf(source) != folder)
        return Refusal{QStringLiteral("исходную папку переименовала или заменила другая "
                                      "программа, пока создавался альбом"),
                       source, ChooseAgain};
    // The source files are looked at anew, and only if no foreign journal is found.
    return FirstRefusal([&] { return CheckNoConversionUnderWay(source); },
                        [&] { return CheckNewNames(album, LookAtSourceFiles(album)); });
}

// One file reached by two names is no obstacle here, as it simply gives two copies, so
// CheckEveryFileOnce is left out.
std::optional<Refusal> CheckKeepModeBuild(const AlbumState& album) {
    const QString folder = KeepModeAlbumFolder(album) + u'/';
    const QList<SourceFile> files = LookAtSourceFiles(album);
    return FirstRefusal([&] { return AlbumFolderRefusal(album, AlbumFolderStage::Building); },
                        CheckButtonPictures, [&] { return CheckSourceFiles(files, true); },
                        [&] { return CheckPathLengths(folder); },
                        [&] { return CheckWrittenNames(album, folder); },
                        [&] { return ForeignAlbumContentRefusal(album); });
}

// The journal is looked for before the source files: photos already renamed by another conversion
// would otherwise be reported as missing, which hides the real cause.
std::optional<Refusal> CheckInPlaceBuild(const AlbumState& album) {
    const QList<SourceFile> files = LookAtSourceFiles(album);
    return FirstRefusal([&] { return AlbumFolderRefusal(album, AlbumFolderStage::Building); },
                        [&] { return CheckNoConversionUnderWay(album.SourceFolder); },
                        CheckButtonPictures, [&] { return CheckSourceFiles(files, false); },
                        [&] { return CheckEveryFileOnce(files); },
                        [&] { return CheckPathLengths(LongerFolderPath(album)); },
                        [&] { return CheckWrittenNames(album, album.SourceFolder); },
                        [&] { return CheckNewNames(album, files); });
}
