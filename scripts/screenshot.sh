#!/usr/bin/env bash
# Starts the main window under a virtual X server (1024x600) with a window
# manager and saves a picture of it for each font size given (default 9 and
# 11 points) as docs/screenshot-<size>pt.png, and one with the Synchronize
# group at the last size (docs/screenshot-sync-<size>pt.png). Installs the X
# server, the window manager and the picture tools when they are missing.
set -euo pipefail
TIVORAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TIVORAN_ROOT/scripts/setup.sh"
tivoran_setup xvfb openbox x11-apps x11-utils imagemagick
binary=${TIVORAN_BINARY:-$TIVORAN_ROOT/build/tivoran-window}
[ -x "$binary" ] || tivoran_build "$TIVORAN_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
sizes=("$@")
((${#sizes[@]})) || sizes=(9 11)

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# One picture: the window at a font size, first run but for the option
# chosen (empty: the one a first run shows).
shoot() {
  local size=$1 option=$2 out=$3
  local config="$work/config-$size-${option:-first}"
  # A desktop's font size, as a style sheet every Qt program accepts.
  printf '* { font-size: %spt; }\n' "$size" >"$work/font.qss"
  # Settings of a first run: what the user's own window remembered (its
  # size, the option) would change the picture.
  if [ -n "$option" ]; then
    mkdir -p "$config/Tivoran"
    printf '[controls]\noption=%s\n' "$option" >"$config/Tivoran/Tivoran.conf"
  fi
  DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" \
    "$binary" -stylesheet "$work/font.qss" &
  app=$!
  for _ in $(seq 100); do
    DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Tivoran V' && break
    sleep 0.1
  done
  sleep 1
  # The whole screen cut to the window with its frame (the window opens
  # centred on the black root window).
  DISPLAY=$display xwd -root -silent | convert xwd:- -trim +repage "$out"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  echo "saved $out"
}

for size in "${sizes[@]}"; do
  shoot "$size" "" "$TIVORAN_ROOT/docs/screenshot-${size}pt.png"
done
# The Synchronize group, which takes the reference time's place while its
# option is chosen, at the last size.
shoot "${sizes[-1]}" SynchronizeOption "$TIVORAN_ROOT/docs/screenshot-sync-${sizes[-1]}pt.png"
