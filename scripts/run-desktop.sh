#!/usr/bin/env bash
# Installs what is missing, builds, and runs the desktop host; extra arguments
# go to the host (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j "$(nproc)" --target quazzle2-desktop q2_assets
data="${Q2_DATA_DIR:-build/desktop-data}"
mkdir -p "$data"
exec build/plain/src/desktop/quazzle2-desktop --assets build/plain/assets --data "$data" "$@"
