#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, only
# what is missing. Sourced by ./tivoran and ./run-tests.
set -euo pipefail

tivoran_packages=(g++ cmake make pkg-config qt6-base-dev libcli11-dev libgtest-dev libgmock-dev
                  libbenchmark-dev ffmpeg clang libclang-rt-14-dev fonts-dejavu-core
                  libuchardet-dev libqt6svg6 desktop-file-utils)

tivoran_setup() {
  local missing=()
  local p
  for p in "${tivoran_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
}

# Configures (once) and builds one tree incrementally.
tivoran_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$TIVORAN_ROOT" -B "$dir" "$@" >&2
  fi
  cmake --build "$dir" -j2 >&2
}
