/*
 * Fills temporary folders with tiny photos and walks the global Album through folder choice and
 * collection. Tests write their files first, then collect, and afterwards read the result from
 * Album.
 */
#include "collect_fixture.h"

#include "collect/source_folder.h"
#include "fixtures.h"

#include <QDir>
#include <QTest>

void WritePhotos(const QString& folder, const QStringList& names) {
    int seed = 0;
    // The seed rises with each name, so the files of one call get different seeds, starting at 1.
    for (const QString& name : names)
        WriteJpeg(folder + name, ++seed);
}

void WriteUnlistedItems(const QString& folder) {
    WriteJpeg(folder + QStringLiteral(".скрытое.jpg"));
    WriteJpeg(folder + QStringLiteral(".скрытое-m.jpg"));
    WriteJpeg(folder + QStringLiteral("кадр.png"));
    WriteJpeg(folder + QStringLiteral("кадр.jpg.txt"));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("Папка.jpg")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("Папка-m.jpg")));
    WriteJpeg(folder + QStringLiteral("Папка.jpg/внутри.jpg"));
}

QStringList NumberedNames(const QString& prefix, int count, const QString& suffix) {
    QStringList names;
    // Number 7 becomes "07"; from 100 on the numbers would be wider and text order would no longer
    // be numeric.
    for (int i = 1; i <= count; ++i)
        names.append(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + suffix);
    return names;
}

void ChooseFolder(const QString& folder) {
    // The reset comes first, so nothing an earlier test left in Album reaches this one.
    ResetToFreshStart(QDir::currentPath());
    FolderChange(Album, folder);
}

bool ChooseFolderAndCollect(const QString& folder, const QString& title) {
    ChooseFolder(folder);
    return CollectImages(Album, title);
}
