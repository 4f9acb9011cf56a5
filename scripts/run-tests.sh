#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; then builds
# and runs the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and gives every fuzz target a short run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
jobs="$(nproc)"

build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLX_WERROR=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure -j"$jobs")

sanitized="$root/build-sanitized"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVLX_WERROR=ON \
  -DVLX_SANITIZE=address,undefined -DVLX_BENCH=OFF >/dev/null
cmake --build "$sanitized"
(cd "$sanitized" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

"$root/scripts/run-fuzz-smoke.sh"
