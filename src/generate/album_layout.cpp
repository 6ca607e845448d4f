#include "generate/album_layout.h"

#include "platform/program_folder.h"

QString ButtonPictureSource(const QString& name) {
    return ProgramDataFile(name);
}
