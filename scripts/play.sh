#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player on the sample game
# (build/sample-game). Arguments go to the player, e.g. a stage file to play
# at once, or --game FOLDER to play another game folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
export BUILD_DIR
"$ROOT/scripts/build.sh"
cd "$BUILD_DIR/sample-game"
exec "$BUILD_DIR/app/player" "$@"
