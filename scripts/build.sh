#!/usr/bin/env bash
# Configures and builds the player into BUILD_DIR (default: build/).
# Warnings are errors here; extra arguments go to cmake's configure step.
# BUILD_TARGETS, when set, names the targets to build (blank-separated);
# otherwise everything is built, the tests and the benchmarks included.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DPLAYER_WERROR=ON "$@" >/dev/null
targets=()
for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "$JOBS" ${targets[@]+"${targets[@]}"}
