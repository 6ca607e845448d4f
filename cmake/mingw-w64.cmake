# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and Qt need). The prefixes of the cross-built Qt,
# ICU and libjpeg come in KADRIX_WINDOWS_PREFIXES; only they and the MinGW
# sysroot are searched for libraries, so nothing of the Linux system is linked.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(KADRIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KADRIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KADRIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KADRIX_MINGW_TRIPLE}-windres)

# Try-compiles see the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KADRIX_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${KADRIX_MINGW_TRIPLE} ${KADRIX_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
