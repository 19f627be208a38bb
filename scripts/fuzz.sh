#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz, replays every seed corpus in
# fuzz/corpus/<target>/, then fuzzes every target side by side for
# FUZZ_SECONDS (default 30) from a fixed seed. Crash inputs and logs are kept
# in build/fuzz/run/. Exits non-zero when any target failed. Q2_JOBS bounds
# the build's jobs, as for scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
jobs=${Q2_JOBS:-$(nproc)}
cmake -S . -B build/fuzz -DQ2_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache) >/dev/null
cmake --build build/fuzz -j "$jobs"

run=build/fuzz/run
rm -rf "$run"
mkdir -p "$run"
# The targets' scratch folders: memory-backed where possible, gone at the end.
Q2_FUZZ_SCRATCH=$(mktemp -d /dev/shm/q2-fuzz-run-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$Q2_FUZZ_SCRATCH"' EXIT
export Q2_FUZZ_SCRATCH ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
targets=()
for corpus in fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done

failed=()
for t in "${targets[@]}"; do
  if ! "build/fuzz/fuzz/fuzz_$t" "fuzz/corpus/$t"/* >"$run/$t-seeds.log" 2>&1; then
    failed+=("$t (seed corpus)")
    tail -n 40 "$run/$t-seeds.log"
  fi
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$run/$t-corpus"
  cp "fuzz/corpus/$t"/* "$run/$t-corpus/"
  "build/fuzz/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -timeout=60 -artifact_prefix="$run/$t-" \
      "$run/$t-corpus" >"$run/$t-fuzz.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -a '^Done' "$run/$t-fuzz.log" | tail -n 1)"
  else
    failed+=("$t (${seconds} s run)")
    tail -n 40 "$run/$t-fuzz.log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]} (inputs and logs in $run)"
  exit 1
fi
echo "fuzz targets: ${#targets[@]} clean (seed corpora replayed, ${seconds} s of fuzzing each)"
