#pragma once

#include <cstdint>

// An open file as the system's calls take it: a descriptor on POSIX, a HANDLE
// on Windows; both fit, and both systems give -1 for none.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle NoHandle = -1;
