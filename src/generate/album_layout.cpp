#include "generate/album_layout.h"

#include "platform/file_ops.h"

QString ButtonPictureSource(const QString& name) {
    return ProgramFolder() + u'/' + name;
}
