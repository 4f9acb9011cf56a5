#!/usr/bin/env bash
# Builds vlx and starts it on a fresh copy of the demo files, so that the
# repository's own files are never changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target vlx
demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$root"/examples/demo/* "$demo/"
cd "$demo"
exec "$root/build/vlx" --printer "$demo/DRUCKER.TXT" "$@"
