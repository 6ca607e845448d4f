#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The bytes of a regular file of at most `limit` bytes. No value for
// anything else: nothing there, a link, a folder, a pipe or device (never
// opened, so nothing blocks), a larger file, or one that cannot be read.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit);
