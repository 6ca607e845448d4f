// Preloaded into a build child, ends the process at once just before its
// Nth rename (KADRIX_CRASH_AT_RENAME=N), as a crash or a power cut would.
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

int renamesSeen = 0;

void MaybeCrash() {
    const char* at = std::getenv("KADRIX_CRASH_AT_RENAME");
    if (at && ++renamesSeen == std::atoi(at))
        _exit(77);
}

} // namespace

extern "C" int rename(const char* from, const char* to) {
    MaybeCrash();
    auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    MaybeCrash();
    auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(
        dlsym(RTLD_NEXT, "renameat2"));
    return real(fromDir, from, toDir, to, flags);
}
