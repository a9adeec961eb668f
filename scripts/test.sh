#!/usr/bin/env bash
# Sets up the machine, checks the layer order of the includes, builds
# everything and runs every suite, then the sanitizer build's suites.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
bash "$ROOT/scripts/check_layers.sh" "$ROOT"
build "$ROOT/build"
(cd "$ROOT/build" && ctest --output-on-failure -j "$JOBS" --timeout 600)
if [ "${TOLVANE_SKIP_SANITIZE:-0}" != "1" ]; then
  build "$ROOT/build-asan" -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  (cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$JOBS" --timeout 900)
fi
# The fuzz targets, a short fixed number of runs each (skipped without clang).
if [ "${TOLVANE_SKIP_FUZZ:-0}" != "1" ]; then
  bash "$ROOT/scripts/fuzz.sh"
fi
