/*
 * Asks getcwd for the working folder in a buffer it allocates itself, falling back to Qt's answer.
 */
#include "platform/disk/folder_paths.h"

#include "platform/disk/posix/native_names.h"

#include <QDir>

#include <cstdlib>
#include <memory>
#include <unistd.h>

QString CurrentFolder() {
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? NameFromNative(folder.get()) : QDir::currentPath();
}
