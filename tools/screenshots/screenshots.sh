#!/usr/bin/env bash
# Takes the screenshots in docs/screens/: each wizard screen and the about box
# on a virtual display (Xvfb), and a built album in headless Chromium.
#   tools/screenshots/screenshots.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=docs/screens

scripts/setup.sh test
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target screen_shots make_album

mkdir -p "$out"
# The folder chosen last is remembered in the user's settings: the walk
# neither reads nor changes the real ones.
settings=$(mktemp -d)
export XDG_CONFIG_HOME="$settings"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/screen_shots" "$out"

albums=$(mktemp -d)
trap 'rm -rf "$albums" "$settings"' EXIT
sh tests/browser/run_check.sh "$build/bin/make_album" "$albums/albums"
cp "$albums/albums/thumbnails-start.png" "$out/album.png"
cp "$albums/albums/thumbnails-photo.png" "$out/album_photo.png"
echo "Screenshots written to $out/"
