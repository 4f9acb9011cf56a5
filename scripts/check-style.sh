#!/usr/bin/env bash
# Checks every C++ file of the project: its layout against .clang-format
# ("format"), and the checks of .clang-tidy on every file a build compiles,
# its headers through them ("tidy"; BUILD is a configured build folder with
# the compile database, build-tests by default; the fuzz targets are checked
# through FUZZ_BUILD's, build-fuzz by default). A .cpp file of src, tests,
# bench or fuzz that neither database compiles counts as a finding,
# as it would go unchecked. Prints what is wrong; the status is 0 only when
# nothing is.
#   scripts/check-style.sh [format|tidy|all] [BUILD] [FUZZ_BUILD]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
build="${2:-$root/build-tests}"
fuzz_build="${3:-$root/build-fuzz}"
cd "$root"
status=0

# The files under tests/fixtures are inputs of tests (of the checks
# themselves), kept as they are.
if [ "$what" = format ] || [ "$what" = all ]; then
mapfile -t files < <(find src tests bench fuzz -path tests/fixtures -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if clang-format --dry-run --Werror "${files[@]}" 2>&1; then
  echo "clang-format: ${#files[@]} Dateien in Ordnung"
else
  echo "clang-format: Abweichungen (beheben mit: clang-format -i DATEI ...)"
  status=1
fi
fi
[ "$what" = format ] && exit "$status"

# One run of clang-tidy over the files of a compile database that lie in
# the folders given (a regular expression of paths below the root, each
# with its "/"). The database is
# written for the compiler of the build, gcc by default; clang-tidy parses
# with clang, which passes over the warning options only gcc knows
# (-Wno-restrict) instead of reporting them.
tidy() {
  local database="$1" folders="$2"
  if [ ! -f "$database/compile_commands.json" ]; then
    echo "clang-tidy: keine Datenbank in $database"
    return 1
  fi
  local out
  out="$(run-clang-tidy -p "$database" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    "$root/($folders)" 2>&1)"
  local tidy_status=$?
  # Only the findings and their places, not the progress lines; each once
  # (a header's come from every file that includes it, through the include
  # root of each layer: named by its place in src/), without colours.
  local findings clean
  clean="$(sed -e 's/\x1b\[[0-9;]*m//g' -e "s#^$root/##" -e 's#^[^:]*/layers/[a-z]*/#src/#' <<<"$out")"
  # A file on which clang-tidy (that is, clang) crashes goes unchecked: a
  # finding too, named by the file.
  findings="$( (grep -E '(warning|error):' <<<"$clean"
    grep -E '^0\.[[:space:]]+Program arguments:' <<<"$clean" | sed -E "s#.* ([^ ]+)\$#\1: clang-tidy abgestürzt#;s#^$root/##") |
    sort -u)"
  if [ -n "$findings" ]; then
    echo "$findings"
    tidy_status=1
  elif [ "$tidy_status" -ne 0 ]; then
    tail -n 20 <<<"$out"
  fi
  return "$tidy_status"
}

# The fixtures of tests/ are no code of the program: the layer probe is
# meant not to compile.
if tidy "$build" 'src/|tests/(?!fixtures/)|bench/'; then
  echo "clang-tidy: in Ordnung ($build)"
else
  echo "clang-tidy: Befunde ($build)"
  status=1
fi
if tidy "$fuzz_build" 'fuzz/'; then
  echo "clang-tidy: in Ordnung ($fuzz_build)"
else
  echo "clang-tidy: Befunde ($fuzz_build)"
  status=1
fi

# The files the databases compile, against every .cpp file there is.
compiled="$(cat "$build/compile_commands.json" "$fuzz_build/compile_commands.json" 2>/dev/null |
  sed -n 's/^ *"file": *"\(.*\)",\{0,1\}$/\1/p' | sort -u)"
unchecked=0
while read -r file; do
  if ! grep -qxF "$root/$file" <<<"$compiled"; then
    echo "clang-tidy: $file ungeprüft (in keiner Datenbank)"
    unchecked=$((unchecked + 1))
  fi
done < <(find src tests bench fuzz -path tests/fixtures -prune -o -name '*.cpp' -print | sort)
[ "$unchecked" -eq 0 ] || status=1
exit "$status"
