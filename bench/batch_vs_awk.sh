#!/usr/bin/env bash
# The whole program against a short awk summary, side by side: reading the
# fullest log (every table full, about 25,500 lines) and printing the
# mailbox overview, against summary.awk (calls, online seconds and files
# per mailbox) run by Debian's default awk (mawk) over the same file.
#
# hyperfine -N (no shell) runs both ROUNDS times, RUNS runs each, the two
# commands in one hyperfine run every round. hyperfine gives the CPU time
# (user + system) of a round as a mean only, so the CPU figures printed are
# the medians over the rounds of those means; the wall figures are the
# medians over all runs. Needs hyperfine, mawk and python3 (Debian packages
# of those names).
#   bench/batch_vs_awk.sh [RUNS] [ROUNDS] [VLX]
# VLX: a vlx binary to time instead of the one built here (the log is
# still written by this tree's writer); VLX_BENCH_BUILD: the build folder
# (build-bench by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-30}"
rounds="${2:-5}"
build="${VLX_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVLX_TESTS=OFF >/dev/null
cmake --build "$build" --target vlx vlx_full_log >/dev/null
vlx="$(realpath "${3:-$build/vlx}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/vlx_full_log" "$work"
cp "$root/bench/summary.awk" "$work/"
cd "$work"
echo "Log: $(wc -l < VL.USE) Zeilen, $(wc -c < VL.USE) Bytes; $vlx"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 3 --runs "$runs" --export-json "times-$round.json" --output=null --style none \
    -n vlx "$vlx --report uebersicht" \
    -n awk "mawk -f summary.awk VL.USE" >/dev/null
done
python3 - "$rounds" <<'PY'
import json, statistics, sys
rounds = int(sys.argv[1])
cpu, wall = {}, {}
for round in range(1, rounds + 1):
    for r in json.load(open(f"times-{round}.json"))["results"]:
        cpu.setdefault(r["command"], []).append((r["user"] + r["system"]) * 1000)
        wall.setdefault(r["command"], []).extend(t * 1000 for t in r["times"])
for name in ("vlx", "awk"):
    print(f"{name}: {statistics.median(cpu[name]):.2f} ms CPU (user + system), "
          f"{statistics.median(wall[name]):.2f} ms wall (medians)")
ratios = [v / a for v, a in zip(cpu["vlx"], cpu["awk"])]
print(f"vlx / awk CPU: {statistics.median(cpu['vlx']) / statistics.median(cpu['awk']):.2f} "
      f"(per round: {', '.join(f'{r:.2f}' for r in ratios)})")
PY
