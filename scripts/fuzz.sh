#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers on) and runs each a fixed number of times from its seeds.
# Skips itself when clang or its fuzzer runtime is missing.
#   bash scripts/fuzz.sh [runs per target]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
RUNS="${1:-${TOLVANE_FUZZ_RUNS:-5000}}"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1; then
  echo "fuzz: clang with libFuzzer not found, skipped" >&2
  exit 0
fi
DIR="$ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$DIR" -G Ninja -DTOLVANE_FUZZ=ON -DTOLVANE_SANITIZE=ON \
  -DTOLVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >&2
cmake --build "$DIR" -j "$JOBS" --target fuzz_vrm_loader fuzz_image_decoder fuzz_script_reader >&2

SEEDS="$ROOT/tests/fuzz/seeds"
# run TARGET MAX_LEN SEED_FOLDER
run() {
  local corpus
  corpus="$(mktemp -d)"
  echo "fuzz: $1, $RUNS runs" >&2
  # New inputs go to the scratch folder; the seed folder is only read.
  ASAN_OPTIONS=detect_leaks=1 "$DIR/$1" -runs="$RUNS" -seed=1 -max_len="$2" -rss_limit_mb=1536 \
    -malloc_limit_mb=768 -timeout=20 "$corpus" "$3" >&2
  rm -rf "$corpus"
}
run fuzz_image_decoder 16384 "$SEEDS/image"
run fuzz_script_reader 8192 "$SEEDS/script"
run fuzz_vrm_loader 65536 "$SEEDS/model"
