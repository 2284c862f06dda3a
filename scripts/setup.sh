#!/usr/bin/env bash
# Installs Debian's packages that are missing, and builds a tree. Sourced by
# ./tivoran (building and running only) and ./run-tests (and the tests).
set -euo pipefail

# What building and running the two programs needs (qt6-tools-dev and
# qt6-l10n-tools: lupdate and lrelease, which build the window's translations).
tivoran_packages=(g++ cmake make pkg-config qt6-base-dev libcli11-dev fonts-dejavu-core
                  libavformat-dev libavcodec-dev libavutil-dev libuchardet-dev
                  libqt6svg6 libswresample-dev libkissfft-dev qt6-tools-dev qt6-l10n-tools)
# What only the tests need: GoogleTest, ffmpeg to read the targets back, clang
# and its runtime for the sanitizer and fuzzer tree, the desktop file check,
# espeak-ng and sox to make films with speech, python3-srt to check the
# synchronisation by points against another linear map; for the Debian package, what
# cpack needs to find its dependencies (dpkg-dev, file), lintian, and man to
# render the manual page.
tivoran_test_packages=(libgtest-dev libgmock-dev ffmpeg clang libclang-rt-14-dev
                       desktop-file-utils espeak-ng sox python3-srt dpkg-dev file lintian man-db)

# Installs the packages of the build list and the ones named as arguments.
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

# Configures (once) and builds one tree incrementally. Options given after
# the folder apply when the tree is configured the first time.
tivoran_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$TIVORAN_ROOT" -B "$dir" "$@" >&2
  fi
  cmake --build "$dir" -j2 >&2
}

# The sanitizer tree: clang with address and undefined behaviour sanitizers,
# serving both the tests and the fuzz targets (libFuzzer needs clang).
tivoran_sanitizer_build() {
  local dir=$TIVORAN_ROOT/build-asan
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$TIVORAN_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTIVORAN_SANITIZE=ON -DTIVORAN_FUZZ=ON -DTIVORAN_TESTS=ON >&2
  fi
  cmake --build "$dir" -j2 "$@" >&2
}

# How the sanitizers report: stop at the first fault, leaks included.
tivoran_sanitizer_env() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$TIVORAN_ROOT/tests/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}
