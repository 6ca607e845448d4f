/*
 * Decides whether an album title can serve as a folder name, working on the text alone without
 * touching the disk. The checks run in a fixed order and the first one that fails supplies the
 * whole message, so a title with several faults reports one at a time.
 */
#include "collect/album_title.h"

namespace {

// The longest file name that common file systems take.
constexpr int MaxNameBytes = 255;

} // namespace

std::optional<QString> AlbumTitleProblem(const QString& title) {
    if (title.isEmpty())
        return QStringLiteral("Название альбома пустое, а оно будет именем папки альбома. "
                              "Пожалуйста, дайте альбому название.");
    if (title == QLatin1String(".") || title == QLatin1String(".."))
        return QStringLiteral("Название альбома «%1» не может быть именем папки. ").arg(title) +
               AnotherName;
    if (title.contains(QLatin1Char('/')) || title.contains(QLatin1Char('\\')))
        return QStringLiteral("Название альбома будет именем папки, поэтому в нём не может быть "
                              "знаков «/» и «\\». ") +
               AnotherName;
    // A tab or a line break anywhere in the title is enough to refuse it.
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("В названии альбома есть управляющий символ (например, перевод "
                                  "строки или табуляция), а оно будет именем папки. ") +
                   AnotherName;
    }
    // The limit counts UTF-8 bytes, not characters: 127 Russian letters take 254 bytes and pass,
    // 128 take 256 and are refused.
    if (title.toUtf8().size() > MaxNameBytes)
        return QStringLiteral("Название альбома слишком длинное для имени папки: можно не более "
                              "255 байт (латинская буква занимает 1 байт, русская - 2). "
                              "Пожалуйста, дайте альбому название покороче.");
    return std::nullopt;
}
