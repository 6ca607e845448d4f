#!/usr/bin/env bash
# Installs what KADRIX needs on Debian and skips what is already there.
#   scripts/setup.sh run    what building and running the program needs
#   scripts/setup.sh test   that, plus what the tests and benchmarks need
#   scripts/setup.sh bench  that, plus the reference tools that only benchmarks run
#   scripts/setup.sh windows  that of run, plus the cross-build of scripts/windows.sh and Wine
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:-run}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libicu-dev
          libjpeg62-turbo-dev libexif-dev
          qt6-translations-l10n fonts-liberation fonts-dejavu-core)
if [ "$purpose" = test ] || [ "$purpose" = bench ]; then
    # exfatprogs and exfat-fuse: a real camera card file system for the tests;
    # desktop-file-utils, appstream, dpkg-dev and file: the installed program's tests.
    # libjpeg-dev: the unusual JPEGs of the preview tests; clang and libclang-rt-14-dev
    # (libFuzzer and the sanitizers): the fuzz run of scripts/fuzz.sh.
    packages+=(chromium nodejs npm xvfb xauth libjpeg-turbo-progs exfatprogs exfat-fuse
               desktop-file-utils appstream dpkg-dev file libjpeg-dev
               clang libclang-rt-14-dev)
fi
if [ "$purpose" = windows ]; then
    # The MinGW-w64 compilers, nasm for libjpeg-turbo's SIMD, dpkg-dev to unpack
    # Debian's source packages, NSIS for the installer, Wine for the tests, the
    # locales from which the tests' Russian locale is made, and cjpeg for the
    # large photos of the installer check; autotools make libexif's configure
    # script.
    packages+=(g++-mingw-w64-x86-64-posix nasm dpkg-dev nsis wine wine64 xz-utils locales
        libjpeg-turbo-progs autoconf automake libtool autopoint)
fi
if [ "$purpose" = bench ]; then
    # vipsthumbnail: the reference of web_copy_bench; util-linux brings taskset.
    packages+=(libvips-tools util-linux)
fi

missing=()
for package in "${packages[@]}"; do
    if [ "$package" = nodejs ] || [ "$package" = npm ]; then
        # Any Node.js 18 or later on PATH will do, Debian's or not.
        command -v node >/dev/null && command -v npm >/dev/null && continue
    fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$purpose" = test ] || [ "$purpose" = bench ]; then
    browser=tests/browser
    if [ -f "$browser/package-lock.json" ] && { [ ! -f "$browser/node_modules/.package-lock.json" ] ||
        [ "$browser/package-lock.json" -nt "$browser/node_modules/.package-lock.json" ]; }; then
        (cd "$browser" && npm ci --no-audit --no-fund)
    fi
fi
