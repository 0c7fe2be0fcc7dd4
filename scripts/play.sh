#!/usr/bin/env bash
# Installs what is missing, builds the player and the sample game
# (build/sample-game) and starts the player on it; the tests and the
# benchmarks are left to scripts/test.sh. Arguments go to the player, e.g. a
# stage file to play at once, or --game FOLDER to play another game folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
export BUILD_DIR
BUILD_TARGETS="player sample_game_folder" "$ROOT/scripts/build.sh"
cd "$BUILD_DIR/sample-game"
exec "$BUILD_DIR/app/player" "$@"
