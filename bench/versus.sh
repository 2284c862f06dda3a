#!/usr/bin/env bash
# Times two builds of tivoran against each other on the benchmark's inputs,
# alternating run by run, and prints the median processor time (user +
# system; the spread after it) and the peak memory of each. The targets of
# both must be the same bytes, or it stops.
#
#   bench/versus.sh OLD-TIVORAN NEW-TIVORAN [RUNS]     (default 9 runs)
#
# Uses bench/run_timed from build-release (bench/compare.sh builds it).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OLD=$(realpath "$1")
NEW=$(realpath "$2")
RUNS=${3:-9}
TIMED=$ROOT/build-release/bench/run_timed
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
eval "$(sed -n '/^generate() {/,/^}/p' "$ROOT/bench/compare.sh")"
generate 100000 srt "$WORK/crlf.srt"
generate 100000 srt "$WORK/lf.srt" lf
generate 100000 srt "$WORK/utf8.srt" lf utf8
generate 100000 srt "$WORK/u8crlf.srt" crlf utf8
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$WORK/u8crlf.srt"; } > "$WORK/utf16.srt"
generate 100000 sub "$WORK/crlf.sub"
generate 100000 txt "$WORK/crlf.txt"
sleep 2

declare -a JOBS=()
for f in crlf lf utf8 utf16; do
  JOBS+=("SubRip to SSA, $f|convert $WORK/$f.srt OUT --to ssa"
         "time shift SubRip, $f|adjust $WORK/$f.srt OUT --to subrip --ref 0:00:05"
         "filter SubRip, $f|filter $WORK/$f.srt OUT")
done
JOBS+=("SubViewer to SubRip, crlf|convert $WORK/crlf.sub OUT --to subrip"
       "time shift SubViewer, crlf|adjust $WORK/crlf.sub OUT --ref 0:00:05"
       "MicroDVD to SubRip, crlf|convert $WORK/crlf.txt OUT --to subrip")

run() {  # run FILE-OF-RESULTS BINARY ARGS: one run, "cpu-ms peak-KiB" appended
  local out=$1 bin=$2
  shift 2
  "$TIMED" "$WORK/time.out" "$bin" "$@" -y > /dev/null 2>&1 || {
    echo "command failed: $bin $*" >&2
    exit 1
  }
  awk '{ printf "%.3f %d\n", ($2 + $3) * 1000, $1 }' "$WORK/time.out" >> "$out"
}
stats() {  # median (lowest-highest) of the first column, highest second
  sort -n "$1" | awk '{ c[NR] = $1; if ($2 > m) m = $2 }
    END { printf "%6.0f %9s %6.1f", c[int((NR + 1) / 2)], sprintf("%.0f-%.0f", c[1], c[NR]), m / 1024 }'
}

echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each, alternating"
printf '%-28s %6s %9s %6s %6s %9s %6s %6s\n' job "old ms" spread MiB "new ms" spread MiB new/old
for i in "${!JOBS[@]}"; do
  IFS='|' read -r name args <<< "${JOBS[$i]}"
  # shellcheck disable=SC2086
  run "$WORK/warm" "$OLD" ${args//OUT/$WORK/old.out}
  # shellcheck disable=SC2086
  run "$WORK/warm" "$NEW" ${args//OUT/$WORK/new.out}
  cmp -s "$WORK/old.out" "$WORK/new.out" || { echo "targets differ: $name" >&2; exit 1; }
  for ((r = 0; r < RUNS; r++)); do
    # shellcheck disable=SC2086
    run "$WORK/old-$i" "$OLD" ${args//OUT/$WORK/old.out}
    # shellcheck disable=SC2086
    run "$WORK/new-$i" "$NEW" ${args//OUT/$WORK/new.out}
  done
  o=$(stats "$WORK/old-$i")
  n=$(stats "$WORK/new-$i")
  awk -v name="$name" -v o="$o" -v n="$n" 'BEGIN { split(o, a, " "); split(n, b, " ")
    printf "%-28s %s %s %6.2fx\n", name, o, n, b[1] / a[1] }'
done
