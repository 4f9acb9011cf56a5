#!/usr/bin/env bash
# Checks the layout of every C++ file (scripts/check-style.sh format); builds
# everything with warnings as errors and runs every test; then builds and
# runs the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and gives every fuzz target a short run; last
# the checks of .clang-tidy on every C++ file (scripts/check-style.sh tidy),
# through the compile databases of the plain and the fuzz build.
#
# Every pass runs, whatever the one before it gave. The whole output of a
# pass goes to a log in its build folder; the screen shows each pass's result,
# what failed and where to read more, and the last line sums up all passes.
# The status is 0 only when every pass built and passed.
#
# The build folders may be moved with VLX_TEST_BUILD, VLX_SANITIZED_BUILD and
# VLX_FUZZ_BUILD (default build-tests, build-sanitized, build-fuzz).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
started=$SECONDS
if ! "$root/scripts/ensure-tools.sh"; then
  echo "Zusammenfassung: die nötigen Pakete fehlen und ließen sich nicht installieren; kein Test gelaufen"
  exit 1
fi
jobs="$(nproc)"
results=()
status=0

# One pass of the suite: configure and build in $2 with the cmake options
# after "--", run ctest with the environment before "--". Its result goes to
# results[] under the name $1.
suite() {
  local name="$1" build="$2"
  shift 2
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  mkdir -p "$build"
  local log="$build/run-tests.log"
  echo "$name: bauen und testen (Protokoll: $log)"
  if ! { cmake -S "$root" -B "$build" -G Ninja "$@" && cmake --build "$build"; } >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "$name: Bau fehlgeschlagen"
    results+=("$name Bau fehlgeschlagen")
    status=1
    return
  fi
  (cd "$build" && env "${env[@]}" ctest --output-on-failure -j"$jobs") >>"$log" 2>&1
  local ctest_status=$?
  # ctest's own count: "98% tests passed, 2 tests failed out of 100".
  local count
  count="$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  if [ -z "$count" ]; then
    tail -n 30 "$log"
    echo "$name: ctest hat keine Tests gezählt"
    results+=("$name keine Tests gezählt")
    status=1
    return
  fi
  local failed total
  failed="${count%% *}"
  total="${count##* }"
  if [ "$failed" -ne 0 ] || [ "$ctest_status" -ne 0 ]; then
    sed -n '/The following tests FAILED:/,$p' "$log"
    status=1
  fi
  echo "$name: $((total - failed))/$total bestanden"
  results+=("$name $((total - failed))/$total bestanden, $failed fehlgeschlagen")
}

echo "Stil: clang-format"
if "$root/scripts/check-style.sh" format; then
  results+=("Stil in Ordnung")
else
  results+=("Stil abweichend")
  status=1
fi

test_build="${VLX_TEST_BUILD:-$root/build-tests}"
suite normal "$test_build" -- \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLX_WERROR=ON

suite ASan+UBSan "${VLX_SANITIZED_BUILD:-$root/build-sanitized}" \
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 -- \
  -DCMAKE_BUILD_TYPE=Debug -DVLX_WERROR=ON -DVLX_SANITIZE=address,undefined -DVLX_BENCH=OFF

fuzz_build="${VLX_FUZZ_BUILD:-$root/build-fuzz}"
mkdir -p "$fuzz_build"
fuzz_log="$fuzz_build/run-fuzz-smoke.log"
echo "Fuzz: bauen und kurz laufen lassen (Protokoll: $fuzz_log)"
VLX_FUZZ_BUILD="$fuzz_build" "$root/scripts/run-fuzz-smoke.sh" >"$fuzz_log" 2>&1
fuzz_status=$?
fuzz_count="$(grep -E '^fuzz: ' "$fuzz_log" | tail -n 1)"
if [ "$fuzz_status" -ne 0 ]; then
  grep -E -B 40 '^fuzz [a-z_]+: FAILED$' "$fuzz_log" || tail -n 30 "$fuzz_log"
  status=1
fi
case "$fuzz_count" in
  "fuzz: "*" Ziele gelaufen, "*) results+=("Fuzz ${fuzz_count#fuzz: }") ;;
  "fuzz: Bau fehlgeschlagen") results+=("Fuzz Bau fehlgeschlagen") ;;
  *) results+=("Fuzz abgebrochen"); status=1 ;;
esac

# A finding of clang-tidy fails the run. Its databases are written when the
# builds are configured, so the check runs even when a build failed.
tidy_log="$test_build/check-tidy.log"
echo "Stil: clang-tidy (Protokoll: $tidy_log)"
tidy_started=$SECONDS
if "$root/scripts/check-style.sh" tidy "$test_build" "$fuzz_build" >"$tidy_log" 2>&1; then
  results+=("clang-tidy in Ordnung")
else
  findings="$(grep -cE '(warning|error):|ungeprüft|keine Datenbank|abgestürzt' "$tidy_log")"
  if [ "$findings" -gt 0 ]; then
    grep -E '(warning|error):|ungeprüft|keine Datenbank|abgestürzt' "$tidy_log" | head -n 60
    echo "clang-tidy: $findings Befunde"
    results+=("clang-tidy $findings Befunde")
  else
    # No finding, yet clang-tidy failed (a crash, a signal): its last words.
    tail -n 40 "$tidy_log"
    echo "clang-tidy: fehlgeschlagen ohne Befund"
    results+=("clang-tidy fehlgeschlagen")
  fi
  status=1
fi
echo "clang-tidy: $((SECONDS - tidy_started)) s"

elapsed=$((SECONDS - started))
summary="Zusammenfassung: "
for result in "${results[@]}"; do summary+="$result; "; done
echo "$summary$((elapsed / 60)) min $((elapsed % 60)) s"
exit "$status"
