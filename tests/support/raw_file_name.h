#pragma once

#include <QByteArray>
#include <QString>

// Creates an empty file in `folder` whose name is the raw `name` bytes, which
// need be no UTF-8 (as names copied from old disks and archives often are);
// the toolkit's own file calls cannot make such a name.
bool WriteRawNamedFile(const QString& folder, const QByteArray& name);
