#!/usr/bin/env bash
# Times tivoran against ffmpeg and against a plain read-parse-write loop
# (bench/plain_loop.cpp) doing the same work on generated subtitle files, side
# by side and alternating in one run, and prints medians, the ratios and the
# peak memory of each.
#
#   bench/compare.sh [RUNS]        (default 7 runs of each command)
#
# Exits non-zero when a target is missed: every job on the 100,000-subtitle
# files at least 15 times less processor time than ffmpeg and within 2 times
# the plain loop (whose output must be the same bytes), peak memory under
# twice the source size plus 16 MiB, the 3,000-subtitle job under 30 ms.
#
# Inputs are generated reproducibly into a temporary folder: 100,000 subtitles
# as SubRip, SubViewer 2.0 and MicroDVD, and a typical file of 3,000 subtitles.
# A scaling table follows: adjust, conversion and filter on 1,000 to 1,000,000
# subtitles.
#
# Then it times the overlap search (`tivoran compare`) on a 2-hour film in
# each container; it should take well under a second.
#
# Last, bench/sync_film.sh times a synchronisation to the sound of a generated
# 2-hour film against ffmpeg decoding that sound alone (at most 2x its
# processor time, under 200 MiB); the film is made once and kept in
# build-release/bench-films.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNS=${1:-7}
source "$ROOT/scripts/setup.sh"
tivoran_setup ffmpeg libbenchmark-dev espeak-ng sox
TIVORAN_ROOT=$ROOT
cmake -S "$ROOT" -B "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DTIVORAN_TESTS=OFF \
  -DTIVORAN_BENCH=ON > /dev/null
tivoran_build "$ROOT/build-release"
BIN=$ROOT/build-release/tivoran
PLAIN=$ROOT/build-release/bench/plain_loop
TIMED=$ROOT/build-release/bench/run_timed

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# generate N FORMAT FILE: subtitle i runs from 3 s * i + 1 s for 2.5 s; above
# 100,000 subtitles ten times faster, so that every time stays under 99 hours.
generate() {
  awk -v n="$1" -v fmt="$2" -v step=$(($1 > 100000 ? 30 : 300)) 'function t(cs, sep,   h, m, s, c) {
      h = int(cs / 360000); m = int(cs / 6000) % 60; s = int(cs / 100) % 60; c = cs % 100
      if (sep == ",") return sprintf("%02d:%02d:%02d,%02d0", h, m, s, c)
      return sprintf("%02d:%02d:%02d.%02d", h, m, s, c) }
    BEGIN {
      if (fmt == "sub") {
        printf "[INFORMATION]\r\n[TITLE]\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n"
        printf "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial\r\n"
      }
      for (i = 0; i < n; i++) {
        st = i * step + 100; en = st + step * 5 / 6
        text = "Subtitle number " i " says something"
        if (fmt == "srt") printf "%d\r\n%s --> %s\r\n%s\r\nand a second line\r\n\r\n", i + 1, t(st, ","), t(en, ","), text
        else if (fmt == "sub") printf "%s,%s\r\n%s[br]and a second line\r\n\r\n", t(st, "."), t(en, "."), text
        else printf "{%d}{%d}%s|and a second line\r\n", int(st / 4), int(en / 4), text
      }
    }' > "$3"
}

generate 100000 srt "$WORK/big.srt"
generate 100000 sub "$WORK/big.sub"
generate 100000 txt "$WORK/big.txt"
generate 3000 srt "$WORK/small.srt"
ls -l "$WORK" | awk 'NR > 1 { printf "input %-10s %8.1f MB\n", $9, $5 / 1048576 }'

# measure NAME COMMAND...: one run; appends "wall-us peak-KiB cpu-s" to
# WORK/NAME. bench/run_timed gives the wall time (from the command's start to
# its end), the peak resident memory and the processor time (user + system),
# to the microsecond: /usr/bin/time counts in 10 ms steps, and clock calls
# from the shell add the start of two more processes. The processor time is
# what a machine busy with other work disturbs less.
measure() {
  local name=$1
  shift
  "$TIMED" "$WORK/time.out" "$@" > /dev/null 2> "$WORK/stderr.out" || {
    echo "command failed: $*" >&2
    cat "$WORK/stderr.out" >&2
    exit 1
  }
  awk '{ printf "%d %d %s\n", $4 * 1e6, $1, $2 + $3 }' "$WORK/time.out" >> "$WORK/$name"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The same work for all three programs: NAME|SOURCE|TIVORAN|FFMPEG|PLAIN
# LOOP JOB|TIVORAN'S TARGET. ffmpeg writes no SubViewer, so its time shift
# reads the SubViewer file and writes SubRip; its MicroDVD reader is named, as
# it cannot always guess it; its filter is a copy of the SubRip file.
declare -a JOBS=(
  "SubRip to SSA (100k)|big.srt|$BIN convert $WORK/big.srt $WORK/o1.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/big.srt $WORK/f1.ass|ssa|o1.ssa"
  "SubViewer to SubRip (100k)|big.sub|$BIN convert $WORK/big.sub $WORK/o2.srt --to subrip -y|ffmpeg -v error -y -i $WORK/big.sub $WORK/f2.srt|subrip|o2.srt"
  "time shift SubViewer (100k)|big.sub|$BIN adjust $WORK/big.sub $WORK/o3.sub --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big.sub $WORK/f3.srt|adjust|o3.sub"
  "MicroDVD to SubRip (100k)|big.txt|$BIN convert $WORK/big.txt $WORK/o4.srt --to subrip -y|ffmpeg -v error -y -f microdvd -subfps 25 -i $WORK/big.txt $WORK/f4.srt|mdvd|o4.srt"
  "filter SubRip (100k)|big.srt|$BIN filter $WORK/big.srt $WORK/o6.srt -y|ffmpeg -v error -y -i $WORK/big.srt $WORK/f6.srt|filter|o6.srt"
  "SubRip to SSA (3,000)|small.srt|$BIN convert $WORK/small.srt $WORK/o5.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/small.srt $WORK/f5.ass|ssa|o5.ssa"
)

# One warm-up of each command (page cache, dynamic loader), which also checks
# that the plain loop writes tivoran's bytes; then RUNS rounds in which the
# programs alternate job by job.
for i in "${!JOBS[@]}"; do
  IFS='|' read -r _ input ours theirs plain target <<< "${JOBS[$i]}"
  # shellcheck disable=SC2086
  measure warm $ours
  # shellcheck disable=SC2086
  measure warm $theirs
  measure warm "$PLAIN" "$plain" "$WORK/$input" "$WORK/plain.out"
  cmp -s "$WORK/$target" "$WORK/plain.out" || {
    echo "plain loop $plain writes other bytes than tivoran" >&2
    exit 1
  }
done
for ((r = 0; r < RUNS; r++)); do
  for i in "${!JOBS[@]}"; do
    IFS='|' read -r _ input ours theirs plain _ <<< "${JOBS[$i]}"
    # shellcheck disable=SC2086
    measure "t$i" $ours
    # shellcheck disable=SC2086
    measure "f$i" $theirs
    measure "p$i" "$PLAIN" "$plain" "$WORK/$input" "$WORK/plain.out"
  done
done

echo
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each, medians"
printf '%-28s %7s %7s %6s %7s %7s %6s %6s %6s %7s %7s %7s\n' job "wall ms" ffmpeg ratio "cpu ms" \
  ffmpeg ratio plain "/plain" "MiB" "ffmpeg" limit
fail=0
for i in "${!JOBS[@]}"; do
  IFS='|' read -r name input _ _ _ _ <<< "${JOBS[$i]}"
  ts=$(cut -d' ' -f1 "$WORK/t$i" | median)
  fs=$(cut -d' ' -f1 "$WORK/f$i" | median)
  tm=$(cut -d' ' -f2 "$WORK/t$i" | sort -n | tail -1)
  fm=$(cut -d' ' -f2 "$WORK/f$i" | sort -n | tail -1)
  bytes=$(stat -c %s "$WORK/$input")
  tc=$(cut -d' ' -f3 "$WORK/t$i" | median)
  fc=$(cut -d' ' -f3 "$WORK/f$i" | median)
  pc=$(cut -d' ' -f3 "$WORK/p$i" | median)
  awk -v n="$name" -v ts="$ts" -v fs="$fs" -v tm="$tm" -v fm="$fm" -v b="$bytes" -v tc="$tc" \
    -v fc="$fc" -v pc="$pc" 'BEGIN {
    ratio = (ts > 0) ? fs / ts : 0
    cratio = (tc > 0) ? fc / tc : 0
    pratio = (pc > 0) ? tc / pc : 0
    limit = 2 * b / 1048576 + 16
    printf "%-28s %7.1f %7.1f %5.1fx %7.0f %7.0f %5.1fx %6.0f %5.1fx %7.1f %7.1f %7.1f\n", n,
      ts / 1000, fs / 1000, ratio, tc * 1000, fc * 1000, cratio, pc * 1000, pratio, tm / 1024,
      fm / 1024, limit }'
  # Targets on processor time, which a busy machine disturbs less: 15x
  # ffmpeg and within 2x the plain loop on the large files; memory under
  # twice the source plus 16 MiB; the typical file under 30 ms.
  if [[ $name == *100k* ]] && awk -v t="$tc" -v f="$fc" 'BEGIN { exit !(t * 15 > f) }'; then
    echo "  below 15x ffmpeg: $name" >&2
    fail=1
  fi
  if [[ $name == *100k* ]] && awk -v t="$tc" -v p="$pc" 'BEGIN { exit !(t > 2 * p) }'; then
    echo "  over 2x the plain loop: $name" >&2
    fail=1
  fi
  if ((tm * 1024 > 2 * bytes + 16 * 1048576)); then echo "  memory over limit: $name" >&2; fail=1; fi
  if [[ $name == *3,000* ]] && ((ts > 30000)); then echo "  over 30 ms: $name" >&2; fail=1; fi
done

# Scaling: processor time and peak memory of adjust, conversion and filter
# from 1,000 to 1,000,000 subtitles; per subtitle the cost should stay flat.
echo
printf '%-10s %9s %9s %9s %9s %9s\n' scaling subtitles "MB" "cpu ms" "us/sub" "MiB"
for n in 1000 10000 100000 1000000; do
  generate "$n" srt "$WORK/scale.srt"
  generate "$n" sub "$WORK/scale.sub"
  # A file changed less than 2 s before it is loaded is loaded again at GO,
  # as its times may not show a later change yet.
  sleep 2
  for job in adjust convert filter; do
    case $job in
      adjust) cmd=("$BIN" adjust "$WORK/scale.sub" "$WORK/scale.out" --ref 0:00:05 -y) src=scale.sub ;;
      convert) cmd=("$BIN" convert "$WORK/scale.srt" "$WORK/scale.out" --to ssa -y) src=scale.srt ;;
      filter) cmd=("$BIN" filter "$WORK/scale.srt" "$WORK/scale.out" -y) src=scale.srt ;;
    esac
    rm -f "$WORK/scale-$job-$n"
    for ((r = 0; r < 3; r++)); do measure "scale-$job-$n" "${cmd[@]}"; done
    cpu=$(cut -d' ' -f3 "$WORK/scale-$job-$n" | median)
    mem=$(cut -d' ' -f2 "$WORK/scale-$job-$n" | sort -n | tail -1)
    awk -v j="$job" -v n="$n" -v c="$cpu" -v m="$mem" -v b="$(stat -c %s "$WORK/$src")" \
      'BEGIN { printf "%-10s %9d %9.1f %9.0f %9.2f %9.1f\n", j, n, b / 1e6, c * 1000,
        c * 1e6 / n, m / 1024 }'
    if [ "$n" = 1000000 ] && ((mem * 1024 > 2 * $(stat -c %s "$WORK/$src") + 16 * 1048576)); then
      echo "  memory over limit: $job at 1M" >&2
      fail=1
    fi
  done
done
rm -f "$WORK/scale.srt" "$WORK/scale.sub" "$WORK/scale.out"

# The window against the window logic alone, on the same large files.
if [ -x "$ROOT/build-release/bench/window_bench" ]; then
  echo
  for job in "big.srt ssa" "big.sub adjust"; do
    set -- $job
    printf 'window, %-8s %-7s ' "$1" "$2"
    "$ROOT/build-release/bench/window_bench" "$WORK/$1" "$WORK/w.out" "$2" 2> /dev/null
  done
fi
# The overlap search on a 2-hour film (25 fps, a key frame every 250 frames:
# 720 key frames) in each container, against an unrelated clip, so the walk
# visits every key frame. The film is made cheaply: 10 s at 16x16 encoded
# once, then joined 720 times by stream copy.
echo
printf '%-34s %9s %9s %9s\n' "overlap search, 2-hour film" "wall ms" "cpu ms" "MB"
for ext in avi mkv mp4; do
  ff=(ffmpeg -v error -y)
  "${ff[@]}" -f lavfi -i testsrc=size=16x16:rate=25:duration=10 -an -c:v mpeg4 -g 250 -bf 0 \
    "$WORK/gop.$ext"
  for ((i = 0; i < 720; i++)); do echo "file 'gop.$ext'"; done > "$WORK/list.txt"
  "${ff[@]}" -f concat -safe 0 -i "$WORK/list.txt" -c copy "$WORK/film.$ext"
  "${ff[@]}" -f lavfi -i testsrc2=size=16x16:rate=25:duration=2 -an -c:v mpeg4 -g 250 -bf 0 \
    "$WORK/other.$ext"
  measure warm "$BIN" compare "$WORK/film.$ext" "$WORK/other.$ext"
  for ((r = 0; r < RUNS; r++)); do
    measure "search-$ext" "$BIN" compare "$WORK/film.$ext" "$WORK/other.$ext"
  done
  ms=$(cut -d' ' -f1 "$WORK/search-$ext" | median)
  cpu=$(cut -d' ' -f3 "$WORK/search-$ext" | median)
  awk -v e="$ext" -v ms="$ms" -v cpu="$cpu" -v b="$(stat -c %s "$WORK/film.$ext")" \
    'BEGIN { printf "%-34s %9.1f %9.0f %9.1f\n", "compare film." e " (NOT FOUND)", ms / 1000,
      cpu * 1000, b / 1e6 }'
  # Processor time, which a busy machine disturbs less than the wall time.
  if awk -v c="$cpu" 'BEGIN { exit !(c >= 1) }'; then
    echo "  over 1 s: overlap search in .$ext" >&2
    fail=1
  fi
done

# The synchronisation to a film's sound; three runs, as each takes seconds.
"$ROOT/bench/sync_film.sh" "$ROOT/build-release/bench" "$ROOT/build-release/bench-films" 3 || fail=1

exit $fail
