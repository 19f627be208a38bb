#!/usr/bin/env bash
# Installs what is missing, builds, and runs the desktop host; extra arguments
# go to the host (see README). The data folder is the host's default (in the
# build folder) unless Q2_DATA_DIR names another; Q2_JOBS sets the build's
# parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j "${Q2_JOBS:-$(nproc)}" --target quazzle2-desktop q2_assets
exec build/plain/src/desktop/quazzle2-desktop ${Q2_DATA_DIR:+--data "$Q2_DATA_DIR"} "$@"
