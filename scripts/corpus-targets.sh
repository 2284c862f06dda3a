#!/usr/bin/env bash
# Runs every file of a folder through every job of the command line and
# keeps what each run leaves: the target bytes, and the exit code and the
# output in a log beside it. Two builds compared byte for byte:
#
#   scripts/corpus-targets.sh OLD-BINARY FOLDER old/
#   scripts/corpus-targets.sh build/tivoran FOLDER new/
#   diff -r old/ new/ && echo same
#
# A file named MANIFEST.md is skipped.
# Each source is copied first, so that no job reads a file its own run
# changed, and the paths in the logs are the same for both runs.
set -uo pipefail
if (($# != 3)); then
  echo "usage: $0 TIVORAN FOLDER OUT" >&2
  exit 2
fi
SOURCES=$2
OUT=$3
mkdir -p "$OUT"
WORK=/tmp/tivoran-corpus-targets
rm -rf "$WORK"
mkdir -p "$WORK/bin"
trap 'rm -rf "$WORK"' EXIT
# The same path for either build, in case a message names the program.
cp "$1" "$WORK/bin/tivoran"
BIN=$WORK/bin/tivoran

JOBS=(
  "ssa|convert SRC TGT --to ssa"
  "srt|convert SRC TGT --to subrip"
  "sub|convert SRC TGT --to subviewer"
  "mdvd|convert SRC TGT --to microdvd"
  "adjust|adjust SRC TGT --ref 0:00:05"
  "adjust-srt|adjust SRC TGT --to subrip --ref 0:01:00"
  "split|adjust SRC TGT TGT2 --ref 0:00:05"
  "coef|framerate SRC TGT --coef 1.04271"
  "expand|expand SRC TGT --delay 1.5"
  "filter|filter SRC TGT"
)

for file in "$SOURCES"/*; do
  name=$(basename "$file")
  [ -f "$file" ] && [ "$name" != MANIFEST.md ] || continue
  for job in "${JOBS[@]}"; do
    IFS='|' read -r key args <<< "$job"
    for answer in -y -n; do
      src=$WORK/source
      rm -f "$WORK"/target*
      cp "$file" "$src"
      touch -d '2 minutes ago' "$src"
      cmd=${args//SRC/$src}
      cmd=${cmd//TGT2/$WORK/target2}
      cmd=${cmd//TGT/$WORK/target1}
      base=$OUT/$name.$key$answer
      # shellcheck disable=SC2086
      (cd "$WORK" && timeout 60 "$BIN" $cmd $answer < /dev/null > "$base.log" 2>&1)
      echo "exit $?" >> "$base.log"
      for t in 1 2; do
        [ -f "$WORK/target$t" ] && cp "$WORK/target$t" "$base.target$t"
      done
    done
  done
done
