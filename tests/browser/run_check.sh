#!/bin/sh
# Builds an album with thumbnails and one without, then walks both in Chromium.
#   run_check.sh <make_album executable> <output folder>
set -eu
make_album=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -d "$here/node_modules/playwright-core" ]; then
    echo "playwright-core is missing: run scripts/setup.sh test" >&2
    exit 1
fi
# The output folder is this test's own, inside the build folder.
rm -rf "$out"
"$make_album" "$out/thumbnails" thumbnails
"$make_album" "$out/plain" plain
node "$here/check_album.mjs" "$out" "$out/thumbnails/album.json" "$out/plain/album.json"
