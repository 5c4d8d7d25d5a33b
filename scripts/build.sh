#!/usr/bin/env bash
# Configures and builds into the given folder: build.sh DIR [cmake options...]
# FW_TARGETS (space-separated) builds only those targets; by default everything is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
jobs=${FW_JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
read -r -a targets <<< "${FW_TARGETS:-}"
cmake --build "$dir" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
