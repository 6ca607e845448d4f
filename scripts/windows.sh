#!/usr/bin/env bash
# Cross-builds KADRIX for 64-bit Windows on Debian and packs its installer.
#   scripts/windows.sh        the libraries (once), KADRIX.exe with everything
#                             beside it in build-windows/deploy/, and the
#                             installer build-windows/KADRIX-<version>-setup.exe
#   scripts/windows.sh test   that, then its tests under Wine
#   scripts/windows.sh deps   only the libraries
# Qt, ICU and libjpeg-turbo are built from Debian's own source packages and
# kept in ${KADRIX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/kadrix-windows},
# each under a name made of its version and the recipe below that built it,
# so a later run builds only KADRIX. KADRIX_WINDOWS_JOBS caps the parallel jobs.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
checkout=$PWD
cache=${KADRIX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kadrix-windows}
jobs=${KADRIX_WINDOWS_JOBS:-$(nproc)}
toolchain=$checkout/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

scripts/setup.sh windows
# Wine shows a Russian user's Windows only in a Russian UTF-8 locale.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

# The source entries are the machine's own Debian entries with their type
# changed to deb-src: the same mirror, suites and components.
source_list=/etc/apt/sources.list.d/kadrix-deb-src.sources
source_entries() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local files=(/etc/apt/sources.list.d/*.sources)
    [ -e "${files[0]}" ] && awk -v codename="$codename" -v skip="$source_list" '
        FNR == 1 { flush() }
        FILENAME == skip { next }
        /^[[:space:]]*$/ { flush(); next }
        /^[[:space:]]*#/ { next }
        {
            stanza[n++] = $0
            if ($1 == "Types:" && $0 ~ /[[:space:]]deb([[:space:]]|$)/) binary = 1
            if ($1 == "Suites:") for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) ours = 1
            if ($1 == "Enabled:" && $2 == "no") off = 1
        }
        END { flush() }
        function flush(  i) {
            if (n && binary && ours && !off) {
                for (i = 0; i < n; i++)
                    print (stanza[i] ~ /^Types:/ ? "Types: deb-src" : stanza[i])
                print ""
            }
            n = binary = ours = off = 0
        }' "${files[@]}"
    if [ -f /etc/apt/sources.list ]; then
        # One-line entries: "deb [options] uri suite components..."
        sed -n -E "s/^deb([[:space:]]+\[[^]]*\])?[[:space:]]+([^[:space:]]+)[[:space:]]+($codename[^[:space:]]*)[[:space:]]+(.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p" \
            /etc/apt/sources.list
    fi
}
source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
        sort -V | tail -n 1
}
if [ -z "$(source_version qt6-base)" ]; then
    entries=$(source_entries)
    if [ -z "$entries" ]; then
        echo "No Debian entry of type deb for this release in /etc/apt to take the sources from" >&2
        exit 1
    fi
    printf '%s\n' "$entries" | "${sudo[@]}" tee "$source_list" >/dev/null
    "${sudo[@]}" apt-get update -q
fi

# Unpacks Debian's source package $1 at version $2 (its patches applied) and
# prints the folder.
fetch() {
    local folder=$cache/sources/$1-${2//:/_}
    if [ ! -f "$folder/.unpacked" ]; then
        rm -rf "$folder"
        mkdir -p "$folder"
        (cd "$folder" && apt-get source -q "$1=$2" >&2)
        touch "$folder/.unpacked"
    fi
    dirname "$(ls -d "$folder"/*/debian)"
}

build_jpeg() { # source prefix
    cmake -S "$1" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
        -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
    cmake --build "$work" -j "$jobs"
    cmake --install "$work" --strip
}

build_qt() { # source prefix
    mkdir -p "$work"
    # Debian's source lacks wintab, which tablet events need; Direct2D goes
    # only together with DirectWrite 3, or qwindows.dll does not link.
    (cd "$work" && "$1/configure" -prefix "$2" -release -opensource -confirm-license \
        -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
        -no-icu -no-opengl -no-dbus -no-feature-tabletevent \
        -no-feature-direct2d -no-feature-directwrite3 \
        -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-pcre \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR="$(dirname "$(dirname "$(realpath /usr/lib/*/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake)")")")
    cmake --build "$work" -j "$jobs"
    cmake --install "$work"
}

# The pages need ICU's windows-1251 converter and its aliases, and the
# listings its Russian collation, so that photos are ordered as on Linux: the
# data is cut down to them before it is packed into its DLL.
build_icu() { # source prefix
    local host=$work/host cross=$work/cross
    mkdir -p "$host" "$cross"
    (cd "$host" && "$1/source/configure" --disable-tests --disable-samples --disable-extras \
        --disable-icuio --disable-layoutex && make -j "$jobs")
    # The full data is kept beside the source, under its own name, which the
    # package's items carry.
    local icupkg=(env LD_LIBRARY_PATH="$host/lib" "$host/bin/icupkg")
    local data full
    data=$(ls "$1"/source/data/in/icudt*l.dat)
    full=$(dirname "$1")/full/$(basename "$data")
    if [ ! -f "$full" ]; then
        mkdir -p "$(dirname "$full")"
        cp "$data" "$full"
    fi
    "${icupkg[@]}" -l "$full" |
        grep -xE 'cnvalias\.icu|ibm-5347_P100-1998\.cnv|coll/(res_index|root|ru)\.res|coll/ucadata\.icu' \
            >"$work/keep"
    [ "$(wc -l <"$work/keep")" -eq 6 ]
    # icupkg reads a list from a file only when its name ends in .lst.
    "${icupkg[@]}" -l "$full" | grep -vxF -f "$work/keep" >"$work/drop.lst"
    "${icupkg[@]}" -r "$work/drop.lst" "$full" "$data"
    [ "$("${icupkg[@]}" -l "$data" | wc -l)" -eq 6 ]
    (cd "$cross" && CC=$triple-gcc-posix CXX=$triple-g++-posix "$1/source/configure" \
        --host=$triple --with-cross-build="$host" --prefix="$2" \
        --disable-tests --disable-samples --disable-extras --disable-tools \
        --disable-icuio --disable-layoutex && make -j "$jobs" && make install)
}

# The photos' location tags are read with libexif, whose source package has
# no configure script of its own.
build_exif() { # source prefix
    mkdir -p "$work"
    [ -x "$1/configure" ] || (cd "$1" && autoreconf -fi >/dev/null)
    (cd "$work" && CC=$triple-gcc-posix "$1/configure" --host=$triple --prefix="$2" \
        --disable-static --disable-docs --disable-nls && make -j "$jobs" && make install)
}

# Builds package $1 with recipe $2 unless its version and recipe are cached;
# prints the prefix.
dependency() {
    local version recipe
    version=$(source_version "$1")
    [ -n "$version" ] || { echo "No source package $1" >&2; exit 1; }
    recipe=$( (declare -f "$2"; cat "$toolchain") | sha256sum | cut -c1-12)
    local prefix=$cache/$1-${version//:/_}-$recipe
    if [ ! -f "$prefix/.built" ]; then
        local source
        source=$(fetch "$1" "$version")
        work=$cache/work/$1
        rm -rf "$prefix" "$work"
        echo "Building $1 $version for Windows" >&2
        "$2" "$source" "$prefix" >&2
        rm -rf "$work"
        touch "$prefix/.built"
        # What older versions or recipes built goes.
        local old
        for old in "$cache/$1"-*; do
            [ "$old" = "$prefix" ] || [ ! -f "$old/.built" ] || rm -rf "$old"
        done
    fi
    echo "$prefix"
}

jpeg=$(dependency libjpeg-turbo build_jpeg)
qt=$(dependency qt6-base build_qt)
icu=$(dependency icu build_icu)
exif=$(dependency libexif build_exif)
echo "Qt: $qt"
echo "ICU: $icu"
echo "libjpeg-turbo: $jpeg"
echo "libexif: $exif"
[ "${1:-}" = deps ] && exit 0

# The Windows album is compared with the one the Linux build in build/ makes.
linux=${KADRIX_LINUX_BUILD:-}
[ -z "$linux" ] && [ -x "$checkout/build/bin/kadrix" ] && linux=$checkout/build
build=$checkout/build-windows
# pkg-config looks for the cross-built libexif alone, never the system's.
PKG_CONFIG_LIBDIR=$exif/lib/pkgconfig \
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DKADRIX_WINDOWS_PREFIXES="$qt;$icu;$jpeg;$exif" -DKADRIX_WINE_PREFIX="$cache/wine" \
    -DKADRIX_LINUX_BUILD="$linux" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$(dirname "$(dirname "$(realpath /usr/lib/*/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake)")")" >/dev/null
cmake --build "$build" -j "$jobs"
cmake --build "$build" --target kadrix_installer
echo "Program: $build/deploy/KADRIX.exe"
echo "Installer: $build/KADRIX-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-setup.exe"
if [ "${1:-}" = test ]; then
    ctest --test-dir "$build" --output-on-failure -j "${KADRIX_WINDOWS_TEST_JOBS:-$(nproc)}"
fi
