#include "raw_file_name.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool WriteRawNamedFile(const QString& folder, const QByteArray& name) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::close(fd) == 0;
}
