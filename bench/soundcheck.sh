#!/usr/bin/env bash
# What the real program plays, recorded from a private PulseAudio server:
#   bench/soundcheck.sh [BUILD_DIR]
# Runs inside tests/e2e/xsession.sh and tests/e2e/soundserver.sh, records the
# null sink's monitor with parec and prints sox's levels for
#   1. the music, 4 s after the window is up;
#   2. key sounds alone: a copy of the program folder without the music, a
#      run in 数字练习 (digits), the digits typed over and over for 2.5 s.
# Silence would show as -inf dB. The recordings stay in a temporary folder
# whose name is printed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/e2e/xsession.sh" "$here/../tests/e2e/soundserver.sh" "$0" "$build"
fi
out=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-sound.XXXXXX")
echo "recordings in $out"
mkdir "$out/nomusic"
cp "$build/tyvarel" "$build"/*.dat "$build/abc.wav" "$out/nomusic/"

main_window() {
  xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | head -n1 || true
}

record() {  # FOLDER LABEL KEYS(yes|no)
  local dir=$1 label=$2 keys=$3 w="" pid rec
  "$dir/tyvarel" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do w=$(main_window); [ -n "$w" ] && break; sleep 0.1; done
  sleep 2
  if [ "$keys" = yes ]; then
    xdotool key Return  # the box that reports the missing music
    sleep 0.5
    w=$(main_window)
    xdotool mousemove --window "$w" 24 80 click 1   # 数字练习
    xdotool mousemove --window "$w" 278 42 click 1  # 1分钟
    xdotool mousemove --window "$w" 354 482 click 1 # 开始
    sleep 0.3
  fi
  parec -d rec.monitor --format=s16le --rate=44100 --channels=2 --raw >"$out/$label.raw" &
  rec=$!
  if [ "$keys" = yes ]; then
    for _ in $(seq 12); do xdotool type --delay 40 0123456789; done
  else
    sleep 4
  fi
  kill "$rec"; wait "$rec" 2>/dev/null || true
  kill "$pid"; wait "$pid" 2>/dev/null || true
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/$label.raw" "$out/$label.wav"
  echo "== $label: $(soxi -D "$out/$label.wav") s recorded"
  sox "$out/$label.wav" -n stats 2>&1 | grep -E 'RMS lev dB|Pk lev dB'
}
record "$build" music no
record "$out/nomusic" keys yes
