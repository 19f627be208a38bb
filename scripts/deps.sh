#!/usr/bin/env bash
# Installs the Debian packages the build needs (clang and libclang-rt-dev,
# which holds libFuzzer, for the fuzz targets), when any is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config sqlite3 libsqlite3-dev libsqlitecpp-dev rapidjson-dev libsodium-dev
          googletest libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless libcurl4-openssl-dev
          clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
