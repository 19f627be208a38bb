#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: plain, then under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets on
# their seed corpora. Ends with one verdict line naming the runs; exits
# non-zero when any did not pass.
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh || exit 1
jobs=${Q2_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# One run: configure, build, test; its summary goes to the variable named $1.
run() {
  local name=$1 dir=$2; shift 2
  local log="$dir/ctest-summary.log"
  if ! cmake -S . -B "$dir" "$@" "${launcher[@]}" >/dev/null || ! cmake --build "$dir" -j "$jobs"; then
    printf -v "$name" '%s' "build failed"
    return 1
  fi
  (cd "$dir" && ctest -j "$jobs" --output-on-failure) | tee "$log"
  local status=${PIPESTATUS[0]}
  # ctest closes with "N% tests passed, F tests failed out of T".
  local line failed total
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    printf -v "$name" '%s' "no test ran"
    return 1
  fi
  failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  # Name the failed tests: the verdict is often the only line a reader sees.
  local names
  names=$(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{s/^[[:space:]]*[0-9]* - //p}' "$log" | tr '\n' ';' | sed 's/;$//;s/;/; /g')
  if [ -n "$names" ]; then
    printf -v "$name" '%s passed, %s failed (%s)' "$((total - failed))" "$failed" "$names"
  else
    printf -v "$name" '%s passed, %s failed' "$((total - failed))" "$failed"
  fi
  [ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
}

plain="" sanitized=""
run plain build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo; plain_ok=$?
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run sanitized build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQ2_SANITIZE=ON -DQ2_BUILD_BENCH=OFF; sanitized_ok=$?

if ./scripts/fuzz.sh; then fuzz="passed"; fuzz_ok=0; else fuzz="failed"; fuzz_ok=1; fi

if [ "$plain_ok" -eq 0 ] && [ "$sanitized_ok" -eq 0 ] && [ "$fuzz_ok" -eq 0 ]; then verdict=PASSED; else verdict=FAILED; fi
echo "Verdict: ${verdict}: plain run ${plain}; sanitized run ${sanitized}; fuzz run ${fuzz}"
[ "$verdict" = PASSED ]
