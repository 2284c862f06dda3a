#!/usr/bin/env bash
# Starts the main window under a virtual X server and saves a picture of it
# to docs/screenshot.png. Installs the X server and the picture tool when
# they are missing.
set -euo pipefail
TIVORAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TIVORAN_ROOT/scripts/setup.sh"
tivoran_setup xvfb x11-apps imagemagick
binary=${TIVORAN_BINARY:-$TIVORAN_ROOT/build/tivoran}
[ -x "$binary" ] || tivoran_build "$TIVORAN_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
out=${1:-$TIVORAN_ROOT/docs/screenshot.png}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary" &
app=$!
sleep 3
# The whole screen, cut to the window (which opens centred).
DISPLAY=$display xwd -root -silent | convert xwd:- -trim +repage "$out"
echo "saved $out"
