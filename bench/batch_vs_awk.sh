#!/usr/bin/env bash
# The whole program against a short awk summary, side by side in one
# hyperfine run: reading the fullest log (every table full, about 25,500
# lines) and printing the mailbox overview, against summary.awk (calls,
# online seconds and files per mailbox) run by Debian's default awk (mawk)
# over the same file. Prints the CPU time (user + system) of each and their
# ratio. Needs hyperfine, mawk and python3 (Debian packages of those names).
#   bench/batch_vs_awk.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-30}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVLX_TESTS=OFF >/dev/null
cmake --build "$build" --target vlx vlx_full_log >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/vlx_full_log" "$work"
cp "$root/bench/summary.awk" "$work/"
cd "$work"
echo "Log: $(wc -l < VL.USE) Zeilen, $(wc -c < VL.USE) Bytes"
hyperfine --warmup 3 --runs "$runs" --export-json times.json --output=null \
  -n vlx "$build/vlx --report uebersicht" \
  -n awk "mawk -f summary.awk VL.USE"
python3 - <<'PY'
import json
results = {r["command"]: r for r in json.load(open("times.json"))["results"]}
cpu = {name: (r["user"] + r["system"]) * 1000 for name, r in results.items()}
for name, ms in cpu.items():
    print(f"{name}: {ms:.2f} ms CPU (user + system), {results[name]['mean'] * 1000:.2f} ms wall")
print(f"vlx / awk CPU: {cpu['vlx'] / cpu['awk']:.2f}")
PY
