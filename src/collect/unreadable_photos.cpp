#include "collect/unreadable_photos.h"

#include "collect/source_folder.h"
#include "platform/desktop/messages.h"
#include "platform/disk/error_reasons.h"
#include "platform/disk/read_file.h"

#include <QImageReader>

namespace {

const QString CannotReadText = QStringLiteral("Эти файлы не удаётся прочитать:\n%1");
const QString AccessAdvice =
    QStringLiteral("\nПроверьте права доступа к ним: нужно право на чтение.");
const QString NotJpegText = QStringLiteral("Эти файлы не читаются как фотографии JPEG:\n%1");
const QString GoOnQuestion = QStringLiteral("\n\nПродолжить без них?");
const QString NothingLeftText =
    QStringLiteral("\n\nДругих фотографий в этой папке нет: альбом сделать не из чего.");
// The message stays on the screen with a folder full of such files.
constexpr int NamesListed = 10;

QString ListedNames(const QStringList& names) {
    QStringList listed = names.first(qMin<qsizetype>(names.size(), NamesListed));
    if (names.size() > NamesListed)
        listed << QStringLiteral("и ещё %1").arg(names.size() - NamesListed);
    return listed.join(u'\n');
}

// The files that cannot be read first, each with its reason, then those that
// are no JPEG pictures.
QString UnreadableText(const QList<UnreadablePhoto>& unreadable) {
    QStringList cannotRead;
    QStringList notJpeg;
    bool accessDenied = false;
    for (const UnreadablePhoto& photo : unreadable) {
        if (photo.reason.isEmpty())
            notJpeg.append(photo.name);
        else
            cannotRead.append(photo.name + QStringLiteral(": ") + photo.reason);
        accessDenied = accessDenied || photo.accessDenied;
    }
    QStringList parts;
    if (!cannotRead.isEmpty())
        parts.append(CannotReadText.arg(ListedNames(cannotRead)) +
                     (accessDenied ? AccessAdvice : QString()));
    if (!notJpeg.isEmpty())
        parts.append(NotJpegText.arg(ListedNames(notJpeg)));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

QList<UnreadablePhoto> UnreadablePhotos(const AlbumState& album) {
    QList<UnreadablePhoto> unreadable;
    for (const QString& name : album.FolderPhotoNames) {
        // The header decides; nothing is decoded. The file is opened by the
        // name's own bytes, which the toolkit's own open would not reach for
        // every name.
        QFile file;
        int error = 0;
        if (!OpenForReading(album.SourceFolder + name, file, &error))
            unreadable.append({name, ReasonText(error), IsAccessDenied(error)});
        else if (QImageReader::imageFormat(&file) != "jpeg")
            unreadable.append({name, QString(), false});
    }
    return unreadable;
}

bool LeaveOutUnreadablePhotos(AlbumState& album, const QList<UnreadablePhoto>& unreadable) {
    if (unreadable.isEmpty())
        return true;
    if (unreadable.size() == album.FolderPhotoNames.size()) {
        ShowMessage(UnreadableText(unreadable) + NothingLeftText);
        return false;
    }
    if (!AskYesNo(UnreadableText(unreadable) + GoOnQuestion, ProgramTitle, EscapeGives::No))
        return false;
    QStringList names;
    for (const UnreadablePhoto& photo : unreadable) {
        album.FolderPhotoNames.removeAll(photo.name);
        names.append(photo.name);
    }
    // Photos already collected (an opened album's) lose theirs too.
    const bool collected = album.PhotoCount > 0;
    qint16 kept = 0;
    for (int k = 1; k <= album.PhotoCount; ++k) {
        const QString& path = album.ImagePaths[k];
        if (!names.contains(path.mid(album.SourceFolder.size())))
            album.ImagePaths[++kept] = path;
    }
    album.PhotoCount = kept;
    if (collected && kept == 0) {
        ShowMessage(NoImagesMessage);
        return false;
    }
    return true;
}
