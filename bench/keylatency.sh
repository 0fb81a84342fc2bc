#!/usr/bin/env bash
# From a key press to the onset of its key sound, in a recording of the
# sound server's null sink:
#   bench/keylatency.sh [PROGRAM]
# PROGRAM: build/tyvarel by default; the server is tests/e2e/soundserver.sh's
# (TYVAREL_SOUND_SERVER=pipewire for PipeWire). A copy of the program
# folder without the music (only key sounds are heard), a run in 数字练习,
# then KEYS (20) times, 400 ms apart, the ten digits typed at once (at
# least one of them stands in a slot and sounds). At each burst the script
# reads how much parec has written so far (it writes every 5 ms); the
# latency is the time from there to the first loud sample after it. Prints
# each latency and their median, in ms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/tyvarel}")
if [ -z "${DISPLAY:-}" ] || [ -z "${KEYLATENCY_INSIDE:-}" ]; then
  exec env KEYLATENCY_INSIDE=1 "$here/../tests/e2e/xsession.sh" \
    "$here/../tests/e2e/soundserver.sh" "$0" "$program"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-keys.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
folder=$(dirname "$program")
cp "$program" "$folder"/*.dat "$folder/abc.wav" "$work/"
"$work/$(basename "$program")" >/dev/null 2>&1 &
w=""
for _ in $(seq 100); do
  w=$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | head -n1 || true)
  [ -n "$w" ] && break
  sleep 0.1
done
sleep 2
xdotool key Return  # the box that reports the missing music
sleep 0.5
xdotool mousemove --window "$w" 24 80 click 1   # 数字练习
xdotool mousemove --window "$w" 278 42 click 1  # 1分钟
xdotool mousemove --window "$w" 354 482 click 1 # 开始
sleep 0.5
parec -d rec.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=5 \
  >"$work/rec.raw" &
sleep 1
marks=()
for _ in $(seq "${KEYS:-20}"); do
  marks+=("$(($(stat -c %s "$work/rec.raw") / 4))")
  xdotool type --delay 1 0123456789
  sleep 0.4
done
sleep 0.5
kill %2 2>/dev/null || true
od -An -v -td2 -w4 "$work/rec.raw" |
  awk -v marks="${marks[*]}" '
    BEGIN { n = split(marks, m, " "); k = 1 }
    {
      f = NR - 1
      a = $1 < 0 ? -$1 : $1
      if (k <= n && f >= m[k] && a > 300) { lat[k] = (f - m[k]) / 44.1; found[k] = 1; k++ }
    }
    END {
      c = 0
      for (i = 1; i <= n; i++) if (found[i]) { printf "%.1f ", lat[i]; v[++c] = lat[i] }
      print ""
      for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      if (c) printf "key sounds %d of %d, median %.1f ms, max %.1f ms\n", c, n, v[int((c + 1) / 2)], v[c]
    }'
