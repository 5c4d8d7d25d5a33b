#!/usr/bin/env bash
# Sets up, builds and runs the game: a window where there is a display, headless otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_TESTS=OFF -DFW_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/fernwick3" --assets "$root/assets" "$@"
fi
echo "play: no display found, running headless for 600 frames"
exec "$root/build/fernwick3" --assets "$root/assets" --headless --frames 600 "$@"
