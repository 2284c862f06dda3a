#!/usr/bin/env bash
# Times tivoran against ffmpeg and against a plain read-parse-write loop
# (bench/plain_loop.cpp) doing the same work on generated subtitle files, side
# by side and alternating in one run, and prints medians, the ratios and the
# peak memory of each.
#
#   bench/compare.sh [RUNS]        (default 7 runs of each command)
#
# Exits non-zero when a target is missed: every job on the 100,000-subtitle
# files at least 20 times less processor time than ffmpeg and within 1.5
# times the plain loop where there is one (whose output must be the same
# bytes); LF and UTF-8 text within 1.15 times the same job on the CR LF ASCII
# file, UTF-16 within 1.5 times; peak memory under twice the source size plus
# 16 MiB, on every input and on the large shapes; the 3,000-subtitle job
# under 30 ms.
#
# Inputs are generated reproducibly into a temporary folder: 100,000 subtitles
# as SubRip, SubViewer 2.0 and MicroDVD, the SubRip file also as files look
# in the wild (LF line ends; UTF-8 text with accents and quotes, LF; UTF-16
# LE with a byte-order mark), and a typical file of 3,000 subtitles. A table
# of large shapes follows (one 100 MB line, 10 million MicroDVD lines, a
# split of a 130 MiB source), then a scaling table: adjust, conversion and
# filter on 1,000 to 1,000,000 subtitles.
#
# With KEEP=FOLDER every target that tivoran writes in the warm-up round is
# kept there (as JOB-NUMBER.out), so that two builds can be compared byte for
# byte with cmp.
#
# Then it times the overlap search (`tivoran compare`) on a 2-hour film in
# each container; it should take well under a second.
#
# Last, bench/sync_film.sh times a synchronisation to the sound of a generated
# 2-hour film against ffmpeg decoding that sound alone (at most 2x its
# processor time, under 200 MiB); the film is made once and kept in
# build-release/bench-films.
#
# With LINES_ONLY=1 the run ends before the films: the subtitle jobs alone.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNS=${1:-7}
source "$ROOT/scripts/setup.sh"
tivoran_setup ffmpeg libbenchmark-dev espeak-ng sox
TIVORAN_ROOT=$ROOT
cmake -S "$ROOT" -B "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DTIVORAN_TESTS=OFF \
  -DTIVORAN_BENCH=ON > /dev/null
tivoran_build "$ROOT/build-release"
# TIVORAN_BIN times another build of the program (one kept from before a
# change, say) against the same yardsticks.
BIN=${TIVORAN_BIN:-$ROOT/build-release/tivoran}
PLAIN=$ROOT/build-release/bench/plain_loop
TIMED=$ROOT/build-release/bench/run_timed

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# generate N FORMAT FILE [EOL] [TEXT] [STEP]: subtitle i runs from 3 s * i +
# 1 s for 2.5 s; above 100,000 subtitles ten times faster, so that every time
# stays under 99 hours (or every STEP hundredths, given). EOL is crlf (default) or lf; TEXT ascii (default) or utf8,
# French text with accents, quotes and a dash, as many bytes of UTF-8 in
# each line as real files have.
generate() {
  local eol='\r\n'
  [ "${4:-crlf}" = lf ] && eol='\n'
  awk -v n="$1" -v fmt="$2" -v eol="$eol" -v utf8="$([ "${5:-ascii}" = utf8 ] && echo 1 || echo 0)" \
    -v step="${6:-$(($1 > 100000 ? 30 : 300))}" 'function t(cs, sep,   h, m, s, c) {
      h = int(cs / 360000); m = int(cs / 6000) % 60; s = int(cs / 100) % 60; c = cs % 100
      if (sep == ",") return sprintf("%02d:%02d:%02d,%02d0", h, m, s, c)
      return sprintf("%02d:%02d:%02d.%02d", h, m, s, c) }
    BEGIN {
      if (fmt == "sub") {
        printf "[INFORMATION]%s[TITLE]%s[END INFORMATION]%s[SUBTITLE]%s", eol, eol, eol, eol
        printf "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial%s", eol
      }
      second = utf8 ? "et une deuxième ligne — déjà" : "and a second line"
      for (i = 0; i < n; i++) {
        st = i * step + 100; en = st + step * 5 / 6
        text = utf8 ? "Le sous-titre n° " i " dit « ça » à l’écran" : "Subtitle number " i " says something"
        if (fmt == "srt") printf "%d%s%s --> %s%s%s%s%s%s%s", i + 1, eol, t(st, ","), t(en, ","), eol, text, eol, second, eol, eol
        else if (fmt == "sub") printf "%s,%s%s%s[br]%s%s%s", t(st, "."), t(en, "."), eol, text, second, eol, eol
        else printf "{%d}{%d}%s|%s%s", int(st / 4), int(en / 4), text, second, eol
      }
    }' > "$3"
}

generate 100000 srt "$WORK/big.srt"
generate 100000 sub "$WORK/big.sub"
generate 100000 txt "$WORK/big.txt"
generate 3000 srt "$WORK/small.srt"
generate 100000 srt "$WORK/big-lf.srt" lf
generate 100000 srt "$WORK/big-u8.srt" lf utf8
# UTF-16 as Windows programs save it: a byte-order mark, CR LF.
generate 100000 srt "$WORK/u8crlf.srt" crlf utf8
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$WORK/u8crlf.srt"; } > "$WORK/big-u16.srt"
rm "$WORK/u8crlf.srt"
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
# LOOP JOB ("-" for none)|TIVORAN'S TARGET|THE CR LF ASCII JOB IT IS HELD TO.
# ffmpeg writes no SubViewer, so its time shift of the SubViewer file writes
# SubRip; its MicroDVD reader is named, as it cannot always guess it; its
# filter is a copy of the SubRip file.
T=$BIN
declare -a JOBS=(
  "SubRip to SSA (100k)|big.srt|$T convert $WORK/big.srt $WORK/o0.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/big.srt $WORK/f0.ass|ssa|o0.ssa|"
  "SubViewer to SubRip (100k)|big.sub|$T convert $WORK/big.sub $WORK/o1.srt --to subrip -y|ffmpeg -v error -y -i $WORK/big.sub $WORK/f1.srt|subrip|o1.srt|"
  "time shift SubViewer (100k)|big.sub|$T adjust $WORK/big.sub $WORK/o2.sub --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big.sub $WORK/f2.srt|adjust|o2.sub|"
  "MicroDVD to SubRip (100k)|big.txt|$T convert $WORK/big.txt $WORK/o3.srt --to subrip -y|ffmpeg -v error -y -f microdvd -subfps 25 -i $WORK/big.txt $WORK/f3.srt|mdvd|o3.srt|"
  "filter SubRip (100k)|big.srt|$T filter $WORK/big.srt $WORK/o4.srt -y|ffmpeg -v error -y -i $WORK/big.srt $WORK/f4.srt|filter|o4.srt|"
  "time shift SubRip (100k)|big.srt|$T adjust $WORK/big.srt $WORK/o5.srt --to subrip --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big.srt $WORK/f5.srt|srtshift|o5.srt|"
  "SSA, LF (100k)|big-lf.srt|$T convert $WORK/big-lf.srt $WORK/o6.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/big-lf.srt $WORK/f6.ass|ssa|o6.ssa|0"
  "time shift, LF (100k)|big-lf.srt|$T adjust $WORK/big-lf.srt $WORK/o7.srt --to subrip --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big-lf.srt $WORK/f7.srt|srtshift|o7.srt|5"
  "filter, LF (100k)|big-lf.srt|$T filter $WORK/big-lf.srt $WORK/o8.srt -y|ffmpeg -v error -y -i $WORK/big-lf.srt $WORK/f8.srt|filter|o8.srt|4"
  "SSA, UTF-8 LF (100k)|big-u8.srt|$T convert $WORK/big-u8.srt $WORK/o9.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/big-u8.srt $WORK/f9.ass|ssa|o9.ssa|0"
  "time shift, UTF-8 LF (100k)|big-u8.srt|$T adjust $WORK/big-u8.srt $WORK/o10.srt --to subrip --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big-u8.srt $WORK/f10.srt|srtshift|o10.srt|5"
  "filter, UTF-8 LF (100k)|big-u8.srt|$T filter $WORK/big-u8.srt $WORK/o11.srt -y|ffmpeg -v error -y -i $WORK/big-u8.srt $WORK/f11.srt|filter|o11.srt|4"
  "SSA, UTF-16 (100k)|big-u16.srt|$T convert $WORK/big-u16.srt $WORK/o12.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/big-u16.srt $WORK/f12.ass|-|o12.ssa|0"
  "time shift, UTF-16 (100k)|big-u16.srt|$T adjust $WORK/big-u16.srt $WORK/o13.srt --to subrip --ref 0:00:05 -y|ffmpeg -v error -y -itsoffset 4 -i $WORK/big-u16.srt $WORK/f13.srt|-|o13.srt|5"
  "filter, UTF-16 (100k)|big-u16.srt|$T filter $WORK/big-u16.srt $WORK/o14.srt -y|ffmpeg -v error -y -i $WORK/big-u16.srt $WORK/f14.srt|-|o14.srt|4"
  "SubRip to SSA (3,000)|small.srt|$T convert $WORK/small.srt $WORK/o15.ssa --to ssa -y|ffmpeg -v error -y -i $WORK/small.srt $WORK/f15.ass|ssa|o15.ssa|"
)

# One warm-up of each command (page cache, dynamic loader), which also checks
# that the plain loop writes tivoran's bytes; then RUNS rounds in which the
# programs alternate job by job.
[ -n "${KEEP:-}" ] && mkdir -p "$KEEP"
for i in "${!JOBS[@]}"; do
  IFS='|' read -r _ input ours theirs plain target _ <<< "${JOBS[$i]}"
  # shellcheck disable=SC2086
  measure warm $ours
  [ -n "${KEEP:-}" ] && cp "$WORK/$target" "$KEEP/job-$i.out"
  # shellcheck disable=SC2086
  measure warm $theirs
  [ "$plain" = - ] && continue
  measure warm "$PLAIN" "$plain" "$WORK/$input" "$WORK/plain.out"
  cmp -s "$WORK/$target" "$WORK/plain.out" || {
    echo "plain loop $plain writes other bytes than tivoran" >&2
    exit 1
  }
done
for ((r = 0; r < RUNS; r++)); do
  for i in "${!JOBS[@]}"; do
    IFS='|' read -r _ input ours theirs plain _ _ <<< "${JOBS[$i]}"
    # shellcheck disable=SC2086
    measure "t$i" $ours
    # shellcheck disable=SC2086
    measure "f$i" $theirs
    [ "$plain" = - ] || measure "p$i" "$PLAIN" "$plain" "$WORK/$input" "$WORK/plain.out"
  done
done

echo
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each, medians"
echo "(spread: lowest-highest processor time of tivoran's runs; /CRLF: to the same job on the"
echo " CR LF ASCII file, in processor time; limit: twice the source plus 16 MiB)"
printf '%-28s %7s %7s %6s %7s %9s %7s %6s %6s %6s %6s %7s %7s %7s\n' job "wall ms" ffmpeg ratio \
  "cpu ms" spread ffmpeg ratio plain "/plain" "/CRLF" "MiB" "ffmpeg" limit
fail=0
for i in "${!JOBS[@]}"; do
  IFS='|' read -r name input _ _ plain _ held <<< "${JOBS[$i]}"
  ts=$(cut -d' ' -f1 "$WORK/t$i" | median)
  fs=$(cut -d' ' -f1 "$WORK/f$i" | median)
  tm=$(cut -d' ' -f2 "$WORK/t$i" | sort -n | tail -1)
  fm=$(cut -d' ' -f2 "$WORK/f$i" | sort -n | tail -1)
  bytes=$(stat -c %s "$WORK/$input")
  tc=$(cut -d' ' -f3 "$WORK/t$i" | median)
  tlo=$(cut -d' ' -f3 "$WORK/t$i" | sort -n | head -1)
  thi=$(cut -d' ' -f3 "$WORK/t$i" | sort -n | tail -1)
  fc=$(cut -d' ' -f3 "$WORK/f$i" | median)
  pc=0
  [ "$plain" = - ] || pc=$(cut -d' ' -f3 "$WORK/p$i" | median)
  hc=0
  [ -z "$held" ] || hc=$(cut -d' ' -f3 "$WORK/t$held" | median)
  awk -v n="$name" -v ts="$ts" -v fs="$fs" -v tm="$tm" -v fm="$fm" -v b="$bytes" -v tc="$tc" \
    -v fc="$fc" -v pc="$pc" -v hc="$hc" -v lo="$tlo" -v hi="$thi" 'BEGIN {
    ratio = (ts > 0) ? fs / ts : 0
    cratio = (tc > 0) ? fc / tc : 0
    limit = 2 * b / 1048576 + 16
    printf "%-28s %7.1f %7.1f %5.1fx %7.0f %4.0f-%-4.0f %7.0f %5.1fx", n, ts / 1000, fs / 1000,
      ratio, tc * 1000, lo * 1000, hi * 1000, fc * 1000, cratio
    if (pc > 0) printf " %6.0f %5.2fx", pc * 1000, tc / pc; else printf " %6s %6s", "-", "-"
    if (hc > 0) printf " %5.2fx", tc / hc; else printf " %6s", "-"
    printf " %7.1f %7.1f %7.1f\n", tm / 1024, fm / 1024, limit }'
  # Targets on processor time, which a busy machine disturbs less: 20x
  # ffmpeg and within 1.5x the plain loop on the large files, the other
  # input kinds near the CR LF ASCII job; memory under twice the source
  # plus 16 MiB; the typical file under 30 ms.
  if [[ $name == *100k* ]] && awk -v t="$tc" -v f="$fc" 'BEGIN { exit !(t * 20 > f) }'; then
    echo "  below 20x ffmpeg: $name" >&2
    fail=1
  fi
  if [[ $name == *100k* ]] && awk -v t="$tc" -v p="$pc" 'BEGIN { exit !(p > 0 && t > 1.5 * p) }'; then
    echo "  over 1.5x the plain loop: $name" >&2
    fail=1
  fi
  allowed=1.15
  [[ $name == *UTF-16* ]] && allowed=1.5
  if awk -v t="$tc" -v h="$hc" -v a="$allowed" 'BEGIN { exit !(h > 0 && t > a * h) }'; then
    echo "  over ${allowed}x the CR LF ASCII job: $name" >&2
    fail=1
  fi
  if ((tm * 1024 > 2 * bytes + 16 * 1048576)); then echo "  memory over limit: $name" >&2; fail=1; fi
  if [[ $name == *3,000* ]] && ((ts > 30000)); then echo "  over 30 ms: $name" >&2; fail=1; fi
done
rm -f "$WORK"/o*.s?? "$WORK"/f*.s?? "$WORK"/f*.ass "$WORK/plain.out"

# Peak memory on large shapes, one run each (two for the timing): a SubRip
# subtitle whose one text line is 100 MB, converted to SSA; 10 million
# MicroDVD lines converted to SubRip; a 130 MiB SubViewer file split at a
# [CUT] line in its middle into two targets.
echo
printf '%-34s %9s %9s %9s %9s\n' "large shapes" "MB" "cpu ms" "MiB" "limit"
{
  printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n'
  head -c 100000000 /dev/zero | tr '\0' 'a'
  printf '\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nend\r\n'
} > "$WORK/long.srt"
awk 'BEGIN { for (i = 0; i < 10000000; i++) printf "{%d}{%d}a\r\n", i, i }' \
  > "$WORK/many.txt"
generate 1550000 sub "$WORK/split.sub" crlf ascii 18
awk 'NR == 2325006 { printf "[CUT]\r\n" } { print }' ORS='\n' "$WORK/split.sub" > "$WORK/split2.sub"
mv "$WORK/split2.sub" "$WORK/split.sub"
sleep 2
declare -a SHAPES=(
  "one 100 MB line to SSA|long.srt|$T convert $WORK/long.srt $WORK/shape.ssa --to ssa -y"
  "10M MicroDVD lines to SubRip|many.txt|$T convert $WORK/many.txt $WORK/shape.srt --to subrip -y"
  "split of 130 MiB SubViewer|split.sub|$T adjust $WORK/split.sub $WORK/shape1.sub $WORK/shape2.sub --ref 0:00:05 -y"
)
for i in "${!SHAPES[@]}"; do
  IFS='|' read -r name input cmd <<< "${SHAPES[$i]}"
  rm -f "$WORK/shape-$i"
  for ((r = 0; r < 2; r++)); do
    # shellcheck disable=SC2086
    measure "shape-$i" $cmd
  done
  [ -n "${KEEP:-}" ] && cat "$WORK"/shape*.s?? > "$KEEP/shape-$i.out"
  rm -f "$WORK"/shape*.s??
  cpu=$(cut -d' ' -f3 "$WORK/shape-$i" | median)
  mem=$(cut -d' ' -f2 "$WORK/shape-$i" | sort -n | tail -1)
  bytes=$(stat -c %s "$WORK/$input")
  awk -v n="$name" -v c="$cpu" -v m="$mem" -v b="$bytes" 'BEGIN {
    printf "%-34s %9.1f %9.0f %9.1f %9.1f\n", n, b / 1e6, c * 1000, m / 1024, 2 * b / 1048576 + 16 }'
  if ((mem * 1024 > 2 * bytes + 16 * 1048576)); then echo "  memory over limit: $name" >&2; fail=1; fi
done
rm -f "$WORK/long.srt" "$WORK/many.txt" "$WORK/split.sub"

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
  for job in "big.srt ssa" "big-lf.srt ssa" "big.sub adjust"; do
    set -- $job
    printf 'window, %-8s %-7s ' "$1" "$2"
    "$ROOT/build-release/bench/window_bench" "$WORK/$1" "$WORK/w.out" "$2" 2> /dev/null
  done
fi
# LINES_ONLY=1 ends the run here: the subtitle jobs, without the films.
[ -n "${LINES_ONLY:-}" ] && exit $fail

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
