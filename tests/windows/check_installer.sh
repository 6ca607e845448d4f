#!/usr/bin/env bash
# The installer under Wine, as a Russian user runs it:
#   check_installer.sh <wine_run.sh> <Wine prefix> <installer> <program folder>
#       <driver plugins> <qoffscreen.dll> <Qt6Test.dll> <Linux build or ""> <photo folder>
# Installs silently, checks that the installed files are the program folder's
# and that the Start menu has the entry, lets the installed program make two
# albums walked by the wizard driver (photos copied, and web copies), compares
# them file by file with the albums the Linux program makes of the same
# photos, then uninstalls silently and checks that nothing of the program is
# left.
set -euo pipefail
run=$1 prefix=$2 installer=$3 deploy=$4 plugins=$5 offscreen=$6 qttest=$7 linux=$8 photos=$9
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$installer" ] || fail "no installer $installer: build the target kadrix_installer"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runner makes the prefix on first use.
"$run" cmd /c exit 0 || fail "Wine does not start"
installed="$prefix/drive_c/Program Files/KADRIX"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Генератор фотоальбома.lnk"
rm -rf "$installed" "$menu"

"$run" "$installer" /S || fail "the silent install ended with exit code $?"
[ -f "$installed/KADRIX.exe" ] || fail "nothing installed in $installed"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$menu" ] || fail "no Start-menu entry $menu"
(cd "$deploy" && find . -type f | sort) >"$work/deployed"
(cd "$installed" && find . -type f ! -name uninstall.exe | sort) >"$work/installed"
diff "$work/deployed" "$work/installed" || fail "the installed files are not the program folder's"
while read -r file; do
    cmp -s "$deploy/$file" "$installed/$file" || fail "$file installed with other bytes"
done <"$work/deployed"

# The same photos for both programs: small ones under Russian names, copied
# as they are, and large ones of fine rings, made into web copies; the tall
# one progressive and large enough to be read at half its size by the decoder
# that holds only what its copy needs.
percent() { printf %s "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /%/g; s/^/%/'; }
rings() { # <file.jpg> <width> <height> [cjpeg options]: colour rings that a poor resampler blurs or ripples
    awk -v w="$2" -v h="$3" 'BEGIN {
        printf "P3\n%d %d\n255\n", w, h
        for (y = 0; y < h; y++) {
            line = ""
            for (x = 0; x < w; x++) {
                d = ((x - w / 3) ^ 2 + (y - h / 2) ^ 2) / 900
                line = line sprintf("%d %d %d ", 127.5 + 127 * sin(d), 127.5 + 127 * cos(d * 1.3), x * 255 / w)
            }
            print line
        }
    }' | cjpeg -quality 92 "${@:4}" >"$1"
}
rings "$work/wide.jpg" 1800 1100
rings "$work/tall.jpg" 2200 3300 -progressive
title="Летний отдых"
for system in windows linux; do
    mkdir -p "$work/$system/Фото" "$work/$system/Поход"
    cp "$photos/baseline.jpg" "$work/$system/Фото/Озеро.jpg"
    cp "$photos/colour-420.jpg" "$work/$system/Фото/Лес на рассвете.jpg"
    cp "$photos/colour-444.jpg" "$work/$system/Фото/Костёр.jpg"
    cp "$work/wide.jpg" "$work/$system/Поход/Перевал.jpg"
    cp "$work/tall.jpg" "$work/$system/Поход/Водопад.jpg"
done

# The installed program finds its own DLLs; the driver brings QtTest and the
# offscreen platform, which the installed program does not carry.
mkdir -p "$work/plugins/platforms"
cp -r "$plugins/generic" "$work/plugins/"
cp "$qttest" "$work/plugins/generic/"
cp "$offscreen" "$work/plugins/platforms/"
walk() { # <folder> <walk>: the installed program, walked through the wizard in <folder>
    "$run" reg delete 'HKCU\Software\KADRIX' /f >/dev/null 2>&1 || true
    (cd "$1" && WINEPATH= QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$work/plugins" \
        QT_QPA_GENERIC_PLUGINS="kadrixwizard:$2" "$run" "$installed/KADRIX.exe") ||
        fail "the installed program ended with exit code $? in $1 (53: a DLL is missing)"
}
walk "$work/windows/Фото" "$(percent "$title")"
walk "$work/windows/Поход" "$(percent "$title"):web"
album="$work/windows/Фото/$title"
[ -f "$album/start.htm" ] || fail "the installed program made no album in $album"
for name in back-bt.gif for-bt.gif ish-bt.gif n1.htm n1.jpg n2.htm n2.jpg n3.htm n3.jpg; do
    [ -f "$album/$name" ] || fail "the album lacks $name"
done
[ -f "$work/windows/Поход/$title/n2.jpg" ] || fail "the installed program made no web album"
for copy in n1.jpg n2.jpg; do
    for photo in Водопад.jpg Перевал.jpg; do
        cmp -s "$work/windows/Поход/$title/$copy" "$work/windows/Поход/$photo" &&
            fail "the web album holds the photo $photo itself, not its web copy"
    done
done

if [ -n "$linux" ]; then
    for walked in "Фото:$(percent "$title")" "Поход:$(percent "$title"):web"; do
        (cd "$work/linux/${walked%%:*}" && QT_QPA_PLATFORM=offscreen LANG=ru_RU.UTF-8 \
            LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$work/config-${walked%%:*}" \
            QT_PLUGIN_PATH="$linux/tests/install/plugins" \
            QT_QPA_GENERIC_PLUGINS="kadrixwizard:${walked#*:}" "$linux/bin/kadrix") ||
            fail "the Linux program ended with exit code $?"
    done
    diff -r "$work/linux" "$work/windows" || fail "the Windows albums differ from the Linux albums"
    echo "The Windows albums are the Linux albums, byte for byte:" \
        "$(find "$work/windows" -type f | wc -l) files"
fi

"$run" "$installed/uninstall.exe" /S || fail "the silent uninstall ended with exit code $?"
# The uninstaller copies itself away and goes on from there.
WINEPREFIX="$prefix" wineserver -w
for _ in $(seq 50); do
    [ -e "$installed" ] || break
    sleep 0.2
done
[ ! -e "$installed" ] || fail "left after the uninstall: $(cd "$installed" && find . | head)"
[ ! -e "$menu" ] || fail "the Start-menu entry is left after the uninstall"
echo "Installed, started, made the album and uninstalled under Wine"
