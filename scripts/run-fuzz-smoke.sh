#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed number of
# inputs from its seeds with a fixed seed, so that a regression shows in
# every test run. Every target runs even when one before it failed; the last
# line counts them ("fuzz: 5 Ziele gelaufen, 0 Fehler", or "fuzz: Bau
# fehlgeschlagen"), and the status is not 0 when the build or a target
# failed. Longer runs: the same binaries with -max_total_time.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VLX_FUZZ_BUILD:-$root/build-fuzz}"
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DVLX_FUZZ=ON -DVLX_TESTS=OFF -DVLX_BENCH=OFF \
       -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null ||
   ! cmake --build "$build"; then
  echo "fuzz: Bau fehlgeschlagen"
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
declare -A runs=([input_parser]=200000 [masks]=500000 [holiday_file]=20000 [config_file]=10000
                 [usage_log_reader]=4000)
ran=0
failed=0
for target in input_parser masks holiday_file config_file usage_log_reader; do
  mkdir -p "$work/$target"
  cp "$root/tests/fixtures/fuzz/$target/"* "$work/$target/"
  echo "fuzz $target: ${runs[$target]} inputs"
  ran=$((ran + 1))
  if (cd "$work" && "$build/fuzz/${target}_fuzz" -seed=1 -runs="${runs[$target]}" -max_len=8192 \
        -print_final_stats=0 "$work/$target" > "$work/$target.log" 2>&1); then
    tail -n 1 "$work/$target.log"
  else
    tail -n 40 "$work/$target.log"
    # The input that failed outlives the scratch folder, so that it can be
    # run again and become a seed.
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
      [ -e "$crash" ] || continue
      cp "$crash" "$build/$target-$(basename "$crash")"
      echo "fuzz $target: Eingabe aufbewahrt in $build/$target-$(basename "$crash")"
      od -A d -c "$crash" | head -n 40
    done
    echo "fuzz $target: FAILED"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $ran Ziele gelaufen, $failed Fehler"
[ "$failed" -eq 0 ]
