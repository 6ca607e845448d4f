#!/usr/bin/env bash
# Writes the installer's lists of the program folder's files:
#   installer_lists.sh <program folder> <installed list> <removed list>
# The uninstaller removes these files and folders by name only, so a folder
# the user chose that held files of its own keeps them.
set -euo pipefail
folder=$1 installed=$2 removed=$3
cd "$folder"
{
    find . -mindepth 1 -type d | sort | while read -r dir; do
        dir=${dir#./}
        echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "File \"$folder/$file\""
        done
    done
    echo 'SetOutPath "$INSTDIR"'
    find . -maxdepth 1 -type f | sort | while read -r file; do
        echo "File \"$folder/${file#./}\""
    done
} >"$installed"
{
    find . -type f | sort | while read -r file; do
        file=${file#./}
        echo "Delete \"\$INSTDIR\\${file//\//\\}\""
    done
    find . -mindepth 1 -type d | sort -r | while read -r dir; do
        dir=${dir#./}
        echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
} >"$removed"
