#!/usr/bin/env bash
# How the whole program grows with the archive: for 10 thousand, 100
# thousand and a million calls of the generated archive (1998-2007, 150
# mailboxes, a packet sent at every call), the wall time and the peak
# memory (maximum resident set) of `vlx --report` for the overview and for
# the calls sorted by cost, medians of RUNS runs each. Needs GNU time
# (/usr/bin/time, Debian package "time").
#   bench/archive_scaling.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
build="${VLX_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVLX_TESTS=OFF >/dev/null
cmake --build "$build" --target vlx vlx_archive_log >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '| calls | log | report | wall s | peak MB | bound MB (16 MB + 150 B a call) |\n|---|---|---|---|---|---|\n'
for calls in 10000 100000 1000000; do
  "$build/bench/vlx_archive_log" "$work" "$calls"
  size=$(( $(stat -c %s "$work/VL.USE") / 1048576 ))
  for report in uebersicht anrufe:kosten; do
    walls=(); peaks=()
    for _ in $(seq "$runs"); do
      out=$(cd "$work" && /usr/bin/time -f '%e %M' "$build/vlx" --report "$report" --log VL.USE 2>&1 >/dev/null | tail -1)
      walls+=("${out% *}"); peaks+=("${out#* }")
    done
    wall=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    peak=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    printf '| %s | %s MB | %s | %s | %s | %s |\n' "$calls" "$size" "$report" "$wall" "$(( peak / 1024 ))" \
      "$(( 16 + calls * 150 / 1048576 ))"
  done
done
