#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Creates a file in `folder` whose name is the raw `name` bytes, which need be
// no UTF-8 (as names copied from old disks and archives often are), holding
// `bytes`; the toolkit's own file calls cannot make such a name.
bool WriteRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& bytes = {});

// Makes a subfolder of such a raw name.
bool MakeRawNamedFolder(const QString& folder, const QByteArray& name);

// A temporary folder that goes whole, raw names included, which QTemporaryDir
// alone cannot remove.
class RawNamesDir : public QTemporaryDir {
public:
    ~RawNamesDir();
};
