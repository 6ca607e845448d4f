#pragma once

#include <QString>

// The common reasons of failed file operations, the same words on every
// system; each body says which of its codes mean which.
enum class Reason {
    NoSpace,
    Quota,
    NoAccess,
    ReadOnlyDisk,
    NotFound,
    TooLong,
    NameTaken,
    Busy,
    OtherDisk,
    DeviceError,
};

QString TextOf(Reason reason);
