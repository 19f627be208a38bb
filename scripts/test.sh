#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: plain, then under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j "$jobs"
(cd build/plain && ctest -j "$jobs" --output-on-failure)
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQ2_SANITIZE=ON -DQ2_BUILD_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j "$jobs" --output-on-failure)
./scripts/fuzz.sh
