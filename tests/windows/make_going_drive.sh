#!/usr/bin/env bash
# Gives the Wine prefix a drive K: whose folder, on the Linux side, a test
# takes away during a build as a card is pulled out:
#   make_going_drive.sh <wine prefix> <folder>
set -euo pipefail
rm -rf "$2" "$2-gone"
mkdir -p "$2" "$1/dosdevices"
ln -sfn "$2" "$1/dosdevices/k:"
