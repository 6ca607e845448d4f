#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes a small real JPEG (width x height, one colour from the seed) to path.
void WriteJpeg(const QString& path, int seed = 0, int width = 32, int height = 24);

// Writes a file with the given bytes, creating nothing else.
void WriteBytes(const QString& path, const QByteArray& bytes);

QByteArray ReadBytes(const QString& path);

// Every file below the folder, by its path relative to the folder ('/'
// separators; a folder's own entry ends in '/'), with its bytes (empty for folders;
// for a link, where it leads; a pipe or device is never opened).
QMap<QString, QByteArray> Snapshot(const QString& folder);

// The page's lines, split at CR LF, decoded from Windows-1251; the last line
// end is required and gives no extra line. Fails the test on a bare LF or CR.
QStringList PageLines(const QByteArray& bytes);

// The files an album of `count` photos holds, sorted by name.
QStringList AlbumFileNames(int count, bool withThumbnails);

// The folder of the test executable, where the build puts the button pictures.
QString TestProgramFolder();

// The user's settings as before the program's first start: no folder was
// chosen before.
void ForgetChosenFolder();

// Puts the album state back to its start values and applies the selection
// defaults, as a program started for the first time has them.
void ResetToFreshStart(const QString& startingFolder = QString());
