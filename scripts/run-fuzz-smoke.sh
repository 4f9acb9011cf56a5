#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed number of
# inputs from its seeds with a fixed seed, so that a regression shows in
# every test run. Longer runs: the same binaries with -max_total_time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VLX_FUZZ_BUILD:-$root/build-fuzz}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVLX_FUZZ=ON -DVLX_TESTS=OFF -DVLX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
declare -A runs=([input_parser]=200000 [masks]=500000 [holiday_file]=20000 [config_file]=10000
                 [usage_log_reader]=4000)
for target in input_parser masks holiday_file config_file usage_log_reader; do
  mkdir -p "$work/$target"
  cp "$root/tests/fixtures/fuzz/$target/"* "$work/$target/"
  echo "fuzz $target: ${runs[$target]} inputs"
  (cd "$work" && "$build/fuzz/${target}_fuzz" -seed=1 -runs="${runs[$target]}" -max_len=8192 \
    -print_final_stats=0 "$work/$target" > "$work/$target.log" 2>&1) || {
    tail -n 40 "$work/$target.log"
    echo "fuzz $target: FAILED"
    exit 1
  }
  tail -n 1 "$work/$target.log"
done
