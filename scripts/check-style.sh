#!/usr/bin/env bash
# Checks every C++ file of the project: its layout against .clang-format
# ("format"), and the checks of .clang-tidy on every file a build compiles,
# its headers through them ("tidy"; BUILD is a configured build folder with
# the compile database, build-tests by default, and the fuzz targets are
# checked through FUZZ_BUILD's when it has one). Prints what is wrong; the
# status is 0 only when nothing is.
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
mapfile -t files < <(find src tests bench fuzz tools -path tests/fixtures -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if clang-format --dry-run --Werror "${files[@]}" 2>&1; then
  echo "clang-format: ${#files[@]} Dateien in Ordnung"
else
  echo "clang-format: Abweichungen (beheben mit: clang-format -i DATEI ...)"
  status=1
fi
fi
[ "$what" = format ] && exit "$status"

# One run of clang-tidy over the files of a compile database that lie in
# the folders given (a regular expression of paths).
tidy() {
  local database="$1" folders="$2"
  if [ ! -f "$database/compile_commands.json" ]; then
    echo "clang-tidy: keine Datenbank in $database"
    return 1
  fi
  local out
  out="$(run-clang-tidy -p "$database" -quiet -j "$(nproc)" "$root/($folders)/" 2>&1)"
  local tidy_status=$?
  # Only the findings and their places, not the progress lines.
  if grep -E '(warning|error):' <<<"$out"; then tidy_status=1; fi
  return "$tidy_status"
}

if tidy "$build" 'src|tests|bench|tools'; then
  echo "clang-tidy: in Ordnung ($build)"
else
  echo "clang-tidy: Befunde ($build)"
  status=1
fi
if [ -f "$fuzz_build/compile_commands.json" ]; then
  if tidy "$fuzz_build" 'fuzz'; then
    echo "clang-tidy: in Ordnung ($fuzz_build)"
  else
    echo "clang-tidy: Befunde ($fuzz_build)"
    status=1
  fi
fi
exit "$status"
