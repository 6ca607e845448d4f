#!/usr/bin/env bash
# The installer under Wine, as a Russian user runs it:
#   check_installer.sh <wine_run.sh> <Wine prefix> <installer> <program folder>
#       <driver plugins> <qoffscreen.dll> <Qt6Test.dll> <Linux build or ""> <photo folder>
# Installs silently, checks that the installed files are the program folder's
# and that the Start menu has the entry, lets the installed program make an
# album of the photos walked by the wizard driver, compares it file by file
# with the album the Linux program makes of the same photos, then uninstalls
# silently and checks that nothing of the program is left.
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

# The same photos, under Russian names, for both programs.
percent() { printf %s "$1" | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /%/g; s/^/%/'; }
title="Летний отдых"
for system in windows linux; do
    mkdir -p "$work/$system/Фото"
    cp "$photos/baseline.jpg" "$work/$system/Фото/Озеро.jpg"
    cp "$photos/colour-420.jpg" "$work/$system/Фото/Лес на рассвете.jpg"
    cp "$photos/colour-444.jpg" "$work/$system/Фото/Костёр.jpg"
done

# The installed program finds its own DLLs; the driver brings QtTest and the
# offscreen platform, which the installed program does not carry.
mkdir -p "$work/plugins/platforms"
cp -r "$plugins/generic" "$work/plugins/"
cp "$qttest" "$work/plugins/generic/"
cp "$offscreen" "$work/plugins/platforms/"
"$run" reg delete 'HKCU\Software\KADRIX' /f >/dev/null 2>&1 || true
(cd "$work/windows/Фото" && WINEPATH= QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$work/plugins" \
    QT_QPA_GENERIC_PLUGINS="kadrixwizard:$(percent "$title")" "$run" "$installed/KADRIX.exe") ||
    fail "the installed program ended with exit code $? (53: a DLL is missing)"
album="$work/windows/Фото/$title"
[ -f "$album/start.htm" ] || fail "the installed program made no album in $album"
for name in back-bt.gif for-bt.gif ish-bt.gif n1.htm n1.jpg n2.htm n2.jpg n3.htm n3.jpg; do
    [ -f "$album/$name" ] || fail "the album lacks $name"
done

if [ -n "$linux" ]; then
    (cd "$work/linux/Фото" && QT_QPA_PLATFORM=offscreen LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8 \
        XDG_CONFIG_HOME="$work/config" QT_PLUGIN_PATH="$linux/tests/install/plugins" \
        QT_QPA_GENERIC_PLUGINS="kadrixwizard:$(percent "$title")" "$linux/bin/kadrix") ||
        fail "the Linux program ended with exit code $?"
    diff -r "$work/linux/Фото" "$work/windows/Фото" ||
        fail "the Windows album differs from the Linux album"
    echo "The Windows album is the Linux album, byte for byte: $(ls "$album" | wc -l) files"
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
