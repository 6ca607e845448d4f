#!/usr/bin/env bash
# Copies into the program's folder every DLL that its executable and plugins
# load, and the DLLs those load in turn, then strips them:
#   deploy_dlls.sh <objdump> <strip> <MinGW import libraries> <program folder> <DLL folders...>
# A DLL is Windows' own when MinGW has an import library for it; any other
# that none of the folders holds stops the deployment, since Windows would
# refuse to start the program without a word.
set -euo pipefail
objdump=$1 strip=$2 system_imports=$3 folder=$4
shift 4
search=("$@")

mapfile -t queue < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \))
declare -A seen
for file in "${queue[@]}"; do seen[${file##*/}]=1; done
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r name; do
        [ -n "${seen[$name]:-}" ] && continue
        seen[$name]=1
        found=
        for dir in "${search[@]}"; do
            if [ -f "$dir/$name" ]; then
                found=$dir/$name
                break
            fi
        done
        if [ -n "$found" ]; then
            cp "$found" "$folder/$name"
            queue+=("$folder/$name")
            continue
        fi
        lower=${name,,}
        if [[ $lower == api-ms-* || $lower == ext-ms-* || -f $system_imports/lib${lower%.dll}.a ]]; then
            continue
        fi
        echo "$file needs $name, which none of these folders holds: ${search[*]}" >&2
        exit 1
    done < <("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
find "$folder" -type f -iname '*.dll' -exec "$strip" --strip-unneeded {} +
