#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh"
echo "The player cannot start a game yet: this build provides its record, text and path foundation and its tests."
