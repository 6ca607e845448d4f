#!/usr/bin/env bash
# Makes, on the Linux side of Wine, a photo folder whose names hold characters
# that Windows forbids, as another system leaves them on a shared disk:
#   make_forbidden_names.sh <folder> <a JPEG>
set -euo pipefail
folder=$1
rm -rf "$folder"
mkdir -p "$folder"
for name in plain.jpg 'a:b.jpg' 'star*.jpg' 'what?.jpg'; do
    cp "$2" "$folder/$name"
done
