/*
 * Decides whether an album can be made under its title, and words the reason when it cannot.
 * AlbumFolderRefusal tests the title, then applies the rules of the keep mode or of the in-place
 * mode; the first rule that fails gives the Refusal, and no value means that none did. The disk is
 * looked at anew on each call and no answer is kept, so an answer holds only until the disk
 * changes. SourceFolder has to end in '/', because the title is appended to it directly.
 */
#include "collect/album_folder_rules.h"

#include "collect/album_title.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_lock.h"
#include "platform/disk/folder_paths.h"
#include "platform/disk/written_files.h"

#include <QDir>

namespace {

// A whole message with its own full stop, so as a problem it goes without item or advice and
// RefusalText adds nothing to it. ForeignAlbumContentRefusal trims the space at its end before it
// appends another sentence.
const QString AlbumExistsMessage =
    QStringLiteral("Фотоальбом с таким именем уже существует. Программа не позволяет "
                   "перезаписывать альбомы. Пожалуйста дайте альбому другое имя. ");
const QString CheckRights =
    QStringLiteral("Проверьте права доступа к папке или выберите папку, которую можно изменять.");

std::optional<Refusal> TitleRefusal(const QString& title) {
    if (const std::optional<QString> problem = AlbumTitleProblem(title))
        return Refusal{
            QStringLiteral("название альбома %1 не годится в имя папки").arg(Quoted(title)),
            {},
            *problem};
    return std::nullopt;
}

// A title that names a folder on this system may still not on the disk at
// hand (a camera card's file system refuses ':' or '?').
std::optional<Refusal> DiskNameRefusal(const QString& parent, const QString& title) {
    // The parent is asked because both callers get here only while nothing there bears the title
    // yet.
    if (TakesFolderName(parent, title))
        return std::nullopt;
    return Refusal{
        QStringLiteral("название альбома %1 не годится в имя папки на этом диске")
            .arg(Quoted(title)),
        {},
        QStringLiteral("Файловая система диска (например, карты памяти) не допускает в именах "
                       "некоторые знаки, такие как : ? \" * < > |. ") +
            AnotherName};
}

// `what` opens the message, so it is a phrase in the accusative that fits before «нельзя
// изменять».
std::optional<Refusal> WritableRefusal(const QString& folder, const QString& what) {
    // A folder that is gone is reported by the operation that needs it.
    if (KindOf(folder) != ItemKind::Folder || CanChangeEntries(folder))
        return std::nullopt;
    return Refusal{QStringLiteral("%1 нельзя изменять").arg(what), folder, CheckRights};
}

// Keep mode: the album becomes a subfolder of the source folder.
std::optional<Refusal> KeepModeRefusal(const AlbumState& album, AlbumFolderStage stage) {
    const QString folder = KeepModeAlbumFolder(album);
    const ItemKind kind = KindOf(folder);
    // What the folder holds is not judged at this stage; ForeignAlbumContentRefusal does that
    // separately.
    if (stage == AlbumFolderStage::Building) {
        if (kind != ItemKind::Folder)
            return Refusal{QStringLiteral("папка альбома не найдена"), folder + u'/',
                           QStringLiteral("Папка удалена или переименована после подготовки "
                                          "альбома. Подготовьте альбом заново.")};
        return WritableRefusal(folder, QStringLiteral("папку альбома"));
    }
    if (kind == ItemKind::Folder) {
        // A folder left empty by an earlier try is no album: it is used.
        if (IsEmptyFolder(folder))
            return WritableRefusal(folder, QStringLiteral("папку альбома"));
        return Refusal{AlbumExistsMessage, {}, {}};
    }
    if (kind != ItemKind::Missing)
        return Refusal{QStringLiteral("в исходной папке уже есть %1 с именем %2, поэтому папку "
                                      "альбома с таким именем создать нельзя")
                           .arg(KindName(kind), Quoted(album.AlbumTitle)),
                       {},
                       AnotherName};
    // The album folder is still to be made here, so the source folder must accept a new entry.
    // Where an empty album folder exists already, only the rights to that folder count.
    if (auto refusal = WritableRefusal(album.SourceFolder, QStringLiteral("исходную папку")))
        return refusal;
    return DiskNameRefusal(album.SourceFolder, album.AlbumTitle);
}

// In-place mode: at the end of the build the source folder takes the title as
// its name, so that name must be free beside it.
std::optional<Refusal> InPlaceRefusal(const AlbumState& album) {
    const QString& source = album.SourceFolder;
    const std::optional<QString> parent = ParentFolderOf(source);
    const QString keepAdvice =
        QStringLiteral("Выберите папку внутри неё или оставьте исходную папку без изменений.");
    if (!parent)
        return Refusal{QStringLiteral("исходная папка - корень диска, её нельзя переименовать"),
                       source, keepAdvice};
    // A mounted disk has a parent folder, so the test for a root above does not catch it.
    if (IsMountPoint(source))
        return Refusal{QStringLiteral("исходная папка - корень подключённого диска или карты "
                                      "памяти, её нельзя переименовать"),
                       source, keepAdvice};
    if (auto refusal = WritableRefusal(source, QStringLiteral("исходную папку")))
        return refusal;
    // For the source /photos/trip/ and the title Лето this is /photos/Лето, so the parent's path
    // has to end in '/' as well.
    const QString named = *parent + album.AlbumTitle;
    // A folder that already bears the title (in any letter case the file
    // system takes for the same name) keeps or takes it.
    if (ItemExists(named) && !SameItem(named, source)) {
        return Refusal{QStringLiteral("рядом с исходной папкой уже есть %1 %2, поэтому исходную "
                                      "папку нельзя так переименовать")
                           .arg(KindName(KindOf(named)), Quoted(album.AlbumTitle)),
                       named, AnotherName};
    }
    // A rename changes the entry in the parent folder, so rights to the source folder alone are
    // not enough.
    if (auto refusal =
            WritableRefusal(*parent, QStringLiteral("папку, в которой лежит исходная папка,")))
        return refusal;
    // Whatever exists under this name by now is the source folder itself, so the disk has already
    // accepted the name and need not be asked.
    return ItemExists(named) ? std::nullopt : DiskNameRefusal(*parent, album.AlbumTitle);
}

} // namespace

QString Quoted(const QString& name) {
    return QStringLiteral("«%1»").arg(name);
}

QString RefusalText(const Refusal& refusal) {
    QString text = refusal.problem;
    // An empty text has no first character to change, hence the test.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (refusal.item.isEmpty() && refusal.advice.isEmpty())
        return text;
    // With an item the message reads "Problem:", the path on a line of its own, then the advice;
    // without one it reads "Problem. Advice" on one line.
    if (!refusal.item.isEmpty())
        text += QStringLiteral(":\n") + QDir::toNativeSeparators(refusal.item) + u'\n';
    else
        text += QStringLiteral(". ");
    return text + refusal.advice;
}

// Either folder is given with '/' at its end, ready for file names, unlike the result of
// KeepModeAlbumFolder. The title is checked before a path is built from it.
std::optional<QString> AlbumWorkFolder(const AlbumState& album) {
    if (!album.KeepSourceFolder)
        return album.SourceFolder;
    if (AlbumTitleProblem(album.AlbumTitle))
        return std::nullopt;
    return KeepModeAlbumFolder(album) + u'/';
}

// Only HeldByAnother refuses. Any other outcome passes, so no value means that no other program
// was found holding the lock, not that the lock was gained.
std::optional<Refusal> LockAlbumFolder(FolderLock& lock, const QString& folder) {
    if (lock.Take(folder) != FolderLock::Outcome::HeldByAnother)
        return std::nullopt;
    return Refusal{QStringLiteral("этот альбом сейчас создаёт другая программа"), folder,
                   QStringLiteral("Дождитесь, пока она закончит, и попробуйте снова.")};
}

QString KeepModeAlbumFolder(const AlbumState& album) {
    return album.SourceFolder + album.AlbumTitle;
}

std::optional<Refusal> ForeignAlbumContentRefusal(const AlbumState& album) {
    const QString folder = KeepModeAlbumFolder(album) + u'/';
    QStringList names = EntryNames(folder);
    // Sorted so that the entry named in the refusal is the first one in display order, whatever
    // order the listing came in. An empty folder passes, as the loop then has nothing to test.
    SortForDisplay(names);
    for (const QString& name : names) {
        if (!IsAsThisProgramLeftIt(folder + name))
            return Refusal{QStringLiteral("в папке альбома появилось то, чего программа туда не "
                                          "записывала"),
                           folder + name,
                           AlbumExistsMessage.trimmed() +
                               QStringLiteral(" Эту папку могла заполнить другая программа.")};
    }
    return std::nullopt;
}

// The title goes first because both modes build a path from it. The stage matters to the keep mode
// alone; the in-place rules are the same before and during a build.
std::optional<Refusal> AlbumFolderRefusal(const AlbumState& album, AlbumFolderStage stage) {
    if (auto refusal = TitleRefusal(album.AlbumTitle))
        return refusal;
    return album.KeepSourceFolder ? KeepModeRefusal(album, stage) : InPlaceRefusal(album);
}
