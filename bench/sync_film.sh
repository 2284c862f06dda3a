#!/usr/bin/env bash
# Times a whole synchronisation to a film's sound (bench/sync_bench: the
# sound decoded, its speech found, a subtitle of every spoken sentence lined
# up with it) against ffmpeg decoding the same film's sound alone, on a
# generated 2-hour film, alternating in one run. Prints the median processor
# time (user + system) and peak memory of each with their spread (lowest to
# highest of the runs), and the ratio.
#
#   bench/sync_film.sh BENCH_DIR FILM_DIR [RUNS]     (default 3 runs)
#
# BENCH_DIR holds sync_bench and run_timed; the film is made into FILM_DIR by
# bench/make_sync_film.sh the first time and kept. Exits non-zero when the
# subtitle is not lined up right (see sync_bench.cpp), when the processor
# time is over twice ffmpeg's or the peak memory over 200 MiB.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH=$1
FILMS=$2
RUNS=${3:-3}
"$HERE/make_sync_film.sh" "$FILMS" 120
FILM=$FILMS/film.mkv
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The subtitle was timed for 25 fps and is shown at 23.976, 12.5 s late.
ours=("$BENCH/sync_bench" "$FILM" "$FILMS/speech.txt" 25/23.976 12500)
theirs=(ffmpeg -v error -nostdin -i "$FILM" -vn -f null -)

# measure NAME COMMAND...: appends "cpu-s peak-KiB" to WORK/NAME.
measure() {
  local name=$1
  shift
  "$BENCH/run_timed" "$WORK/time.out" "$@" > "$WORK/stdout.out" 2> "$WORK/stderr.out" || {
    echo "command failed: $*" >&2
    cat "$WORK/stdout.out" "$WORK/stderr.out" >&2
    exit 1
  }
  awk '{ printf "%s %d\n", $2 + $3, $1 }' "$WORK/time.out" >> "$WORK/$name"
}

# One warm-up of each (page cache), which also shows what was found.
measure warm "${ours[@]}"
found=$(cat "$WORK/stdout.out")
measure warm "${theirs[@]}"
for ((r = 0; r < RUNS; r++)); do
  measure sync "${ours[@]}"
  measure ffmpeg "${theirs[@]}"
done

# stats FILE COLUMN SCALE: median, lowest and highest, scaled.
stats() {
  cut -d' ' -f"$2" "$1" | sort -g | awk -v k="$3" '{ v[NR] = $1 * k }
    END { printf "%.2f %.2f %.2f", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
read -r sc sc_lo sc_hi <<< "$(stats "$WORK/sync" 1 1)"
read -r fc fc_lo fc_hi <<< "$(stats "$WORK/ffmpeg" 1 1)"
read -r sm sm_lo sm_hi <<< "$(stats "$WORK/sync" 2 "$(awk 'BEGIN { print 1 / 1024 }')")"
read -r fm fm_lo fm_hi <<< "$(stats "$WORK/ffmpeg" 2 "$(awk 'BEGIN { print 1 / 1024 }')")"

echo
echo "synchronisation to a 2-hour film's sound ($(ffprobe -v error -select_streams a:0 \
  -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 "$FILM")), $RUNS runs, medians (lowest-highest)"
echo "  $found"
printf '  %-30s %18s %22s\n' "" "cpu s" "peak MiB"
printf '  %-30s %6.2f (%5.2f-%5.2f) %8.1f (%5.1f-%5.1f)\n' "sync_bench (decode+speech+fit)" \
  "$sc" "$sc_lo" "$sc_hi" "$sm" "$sm_lo" "$sm_hi"
printf '  %-30s %6.2f (%5.2f-%5.2f) %8.1f (%5.1f-%5.1f)\n' "ffmpeg -i FILM -vn -f null -" \
  "$fc" "$fc_lo" "$fc_hi" "$fm" "$fm_lo" "$fm_hi"
awk -v s="$sc" -v f="$fc" 'BEGIN { printf "  ratio %.2fx (aim: at most 2x), memory aim: under 200 MiB\n", s / f }'
fail=0
if awk -v s="$sc" -v f="$fc" 'BEGIN { exit !(s > 2 * f) }'; then
  echo "  synchronisation over 2x ffmpeg's decoding" >&2
  fail=1
fi
if awk -v m="$sm" 'BEGIN { exit !(m >= 200) }'; then
  echo "  synchronisation memory over 200 MiB" >&2
  fail=1
fi
exit $fail
