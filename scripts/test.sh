#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
bash scripts/build.sh
BUILD_DIR="${QUARV_BUILD_DIR:-build}"
export QUARV_SOURCE_DIR="$PWD"
cd "$BUILD_DIR"
export QUARV_BUILD_DIR="$PWD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
