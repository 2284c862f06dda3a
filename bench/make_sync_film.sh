#!/usr/bin/env bash
# Makes the 2-hour film the synchronisation is timed on, once, into FOLDER:
# FOLDER/film.mkv (AAC, stereo, 48 kHz, under a 32x32 picture) and
# FOLDER/speech.txt (where each spoken sentence starts and ends, in ms, one
# "start end" a line). A folder that holds speech.txt is complete and kept.
#
#   bench/make_sync_film.sh FOLDER [MINUTES]     (default 120)
#
# Synthesising two hours of speech would take longer than the benchmark, so
# five minutes are made (espeak-ng sentences at known times over pink noise,
# with chords under a stretch of them) and the encoder loops them.
set -euo pipefail
OUT=$1
MINUTES=${2:-120}
BLOCK_S=300
RATE=22050
((MINUTES * 60 % BLOCK_S == 0)) || { echo "MINUTES must be a multiple of $((BLOCK_S / 60))" >&2; exit 2; }
LOOPS=$((MINUTES * 60 / BLOCK_S))
[ -f "$OUT/speech.txt" ] && [ -f "$OUT/film.mkv" ] && exit 0
for tool in espeak-ng sox soxi ffmpeg; do
  command -v "$tool" > /dev/null || { echo "$tool is needed to make the film" >&2; exit 1; }
done
mkdir -p "$OUT"
WORK=$(mktemp -d "$OUT/making-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

sentences=(
  "The boat left before the storm."
  "Nobody knew where the key was."
  "Bring the lamp over here."
  "We should have taken the train."
  "Her brother finally answered."
  "Quiet now, they are listening."
  "It was the longest summer."
  "Yes, I will come tomorrow."
  "Where did you put my coat?"
  "Look at the river, it is rising."
  "I told you the bridge was closed."
  "Nobody in this town sleeps."
)
# Each sentence cut to its words (the voice's own silence before and after
# removed), so that a clip's ends are where the speech is.
lengths=()
for i in "${!sentences[@]}"; do
  espeak-ng -v en -s 165 -w "$WORK/raw$i.wav" "${sentences[$i]}"
  sox "$WORK/raw$i.wav" -r $RATE -c 1 -b 16 "$WORK/s$i.wav" \
    silence 1 0.01 2% reverse silence 1 0.01 2% reverse
  lengths+=("$(soxi -s "$WORK/s$i.wav")")
done
pauses=(0.4 0.6 0.9 1.2 1.6 2.2 3.5 6.0)
for j in "${!pauses[@]}"; do
  sox -n -r $RATE -c 1 -b 16 "$WORK/p$j.wav" trim 0 "${pauses[$j]}"
done

# The layout of one block: a pause, a sentence, a pause... chosen by a fixed
# sequence; then silence up to the block's exact length. Writes the list of
# files and the speech times of the whole film.
awk -v rate=$RATE -v block=$((BLOCK_S * RATE)) -v loops="$LOOPS" -v work="$WORK" \
  -v lengths="${lengths[*]}" -v pauses="${pauses[*]}" '
  BEGIN {
    n = split(lengths, len, " "); m = split(pauses, ps, " ")
    seed = 4711; at = 0; k = 0
    while (1) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      p = 1 + int(seed / 65536) % m
      pl = int(ps[p] * rate + 0.5)
      c = 1 + (k * 7) % n
      if (at + pl + len[c] + rate > block) break
      print work "/p" (p - 1) ".wav" > (work "/list")
      at += pl
      print work "/s" (c - 1) ".wav" > (work "/list")
      starts[k] = at; ends[k] = at + len[c]
      at += len[c]; k++
    }
    print block - at > (work "/rest")
    for (l = 0; l < loops; l++) {
      for (i = 0; i < k; i++) {
        printf "%d %d\n", (l * block + starts[i]) * 1000 / rate, (l * block + ends[i]) * 1000 / rate > (work "/speech.txt")
      }
    }
  }'
sox -n -r $RATE -c 1 -b 16 "$WORK/rest.wav" trim 0 "$(cat "$WORK/rest")s"
mapfile -t parts < "$WORK/list"
sox "${parts[@]}" "$WORK/rest.wav" "$WORK/speech.wav"

# Pink noise throughout; 36 s of slow chords under the speech from 1 minute in.
sox -n -r $RATE -c 1 "$WORK/noise.wav" synth $BLOCK_S pinknoise vol 0.12
chords=(sox -n -r "$RATE" -c 1 "$WORK/chords.wav")
roots=(262 294 220 349 196 247)
for ((c = 0; c < 30; c++)); do
  ((c > 0)) && chords+=(:)
  r=${roots[$((c % 6))]}
  chords+=(synth 1.2 sine "$r" sine $((r * 126 / 100)) sine $((r * 3 / 2)))
done
"${chords[@]}"
sox "$WORK/chords.wav" "$WORK/chords-late.wav" pad 60
sox -m -v 0.9 "$WORK/speech.wav" -v 0.9 "$WORK/noise.wav" -v 0.3 "$WORK/chords-late.wav" \
  "$WORK/block.wav" trim 0 $BLOCK_S

# The block looped into the film's sound; a picture of 5 frames a second.
ffmpeg -nostdin -v error -y -f lavfi -i color=c=gray:s=32x32:r=5 \
  -stream_loop $((LOOPS - 1)) -i "$WORK/block.wav" -map 0:v -map 1:a -shortest \
  -c:v mpeg4 -c:a aac -b:a 128k -ac 2 -ar 48000 "$WORK/film.mkv"
mv "$WORK/film.mkv" "$OUT/film.mkv"
# Last: a folder with the speech times is complete.
mv "$WORK/speech.txt" "$OUT/speech.txt"
