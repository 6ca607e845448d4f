#include "collect/source_folder.h"

// Stub: being written.
QString DriveChange(const QString& drive) { return drive; }
QString FolderChange(const QString&) { return {}; }
FileClickResult FileClick(const QString&) { return {}; }
bool CollectImages(const QString&) { return false; }
