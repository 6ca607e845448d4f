#!/usr/bin/env bash
# Fuzzes the JPEG decoders with libFuzzer under the address and undefined-
# behaviour sanitizers for the seconds given (60 if none), shared between the
# targets: the previews' progressive decoder, over the seed corpus in
# fuzz/corpus and the crashes found before in fuzz/crashes; the web copies'
# decode, over fuzz/web_copy_corpus and fuzz/web_copy_crashes; and their
# progressive decode at a reduced scale, over fuzz/scaled_progressive_corpus
# and fuzz/scaled_progressive_crashes.
# New inputs gather in build-fuzz/<target>-corpus; a crash is written to
# build-fuzz/artifacts/ and ends the run with a failure: keep it in the
# target's crashes folder once it is mended, so that the tests run it every
# time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKADRIX_FUZZ=ON -DKADRIX_GUI=OFF -DKADRIX_TESTS=OFF >/dev/null
cmake --build build-fuzz --target progressive_jpeg_fuzzer web_copy_fuzzer scaled_progressive_fuzzer
mkdir -p build-fuzz/artifacts
run() { # target, seed corpus, crashes folder
    local seeds=("$2")
    [ -d "$3" ] && seeds+=("$3")
    mkdir -p "build-fuzz/$1-corpus"
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.gui.imageio.jpeg.warning=false" \
        "build-fuzz/bin/$1" -max_total_time="$((seconds / 3))" -timeout=10 \
        -artifact_prefix="build-fuzz/artifacts/$1-" -print_final_stats=1 \
        "build-fuzz/$1-corpus" "${seeds[@]}"
}
run progressive_jpeg_fuzzer fuzz/corpus fuzz/crashes
run web_copy_fuzzer fuzz/web_copy_corpus fuzz/web_copy_crashes
run scaled_progressive_fuzzer fuzz/scaled_progressive_corpus fuzz/scaled_progressive_crashes
