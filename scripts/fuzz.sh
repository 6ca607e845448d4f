#!/usr/bin/env bash
# Fuzzes the progressive JPEG decoder with libFuzzer under the address and
# undefined-behaviour sanitizers for the seconds given (60 if none), over the
# seed corpus in fuzz/corpus and the crashes found before in fuzz/crashes.
# New inputs gather in build-fuzz/corpus; a crash is written to
# build-fuzz/artifacts/ and ends the run with a failure: keep it in
# fuzz/crashes once it is mended, so that the tests run it every time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKADRIX_FUZZ=ON -DKADRIX_GUI=OFF -DKADRIX_TESTS=OFF >/dev/null
cmake --build build-fuzz --target progressive_jpeg_fuzzer
mkdir -p build-fuzz/corpus build-fuzz/artifacts
seeds=(fuzz/corpus)
[ -d fuzz/crashes ] && seeds+=(fuzz/crashes)
build-fuzz/bin/progressive_jpeg_fuzzer -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 build-fuzz/corpus "${seeds[@]}"
