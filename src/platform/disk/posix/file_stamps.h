#pragma once

#include "platform/disk/read_file.h"

#include <sys/stat.h>

// The stamp of a file from what stat(2) says of it.
inline FileStamp StampFrom(const struct stat& status) {
    const auto nanoseconds = [](const timespec& time) {
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return {qint64(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}
