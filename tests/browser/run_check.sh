#!/bin/sh
# Builds albums with thumbnails, without, of one photo and of web copies, then walks them in
# Chromium.
#   run_check.sh <make_album executable> <output folder>
set -eu
make_album=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -d "$here/node_modules/playwright-core" ]; then
    echo "playwright-core is missing: run scripts/setup.sh test" >&2
    exit 1
fi
# Only what an earlier run of this script left there is removed.
for mode in thumbnails plain single web; do
    rm -rf "${out:?}/$mode"
    "$make_album" "$out/$mode" "$mode"
done
node "$here/check_album.mjs" "$out" \
    "$out/thumbnails/album.json" "$out/plain/album.json" "$out/single/album.json" \
    "$out/web/album.json"
