#!/usr/bin/env bash
# The key sound's onset through each of the system's sinks, recorded from a
# private PulseAudio (tests/e2e/soundserver.sh) by parec:
#   bench/keyonset.sh PROGRAM WAVE [SINK...]
# PROGRAM is bench_keyonset (cmake --build BUILD --target bench_keyonset),
# or bench_keyonset.exe of a Windows cross build, run under Wine
# (${WINE:-/usr/lib/wine/wine64}; the caller's WINEPREFIX, and WINEPATH
# naming the folders of the Qt and MinGW DLLs). SINKS: every sink of the
# system when none is named. Prints, for each, every onset and their median
# and largest, in ms, and the loudest sample (bench/keyonset.cpp); COUNT
# and APART_MS set how many key sounds and how far apart (APART_MS=30: each
# cuts off the last); REC_MS the recorder's latency (5 ms: under PipeWire
# the recorder's own request then sets the cycle; give it the cycle that
# the key sound's stream asks for, e.g. 11 for 512 frames at 48 kHz).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM WAVE [SINK...]" >&2; exit 2; }
if [ -z "${KEYONSET_INSIDE:-}" ]; then
  exec env KEYONSET_INSIDE=1 "$here/../tests/e2e/xsession.sh" "$here/../tests/e2e/soundserver.sh" \
    "$0" "$@"
fi
program=$(realpath "$1")
wave=$(realpath "$2")
shift 2
run=("$program")
windows_path() { echo "$1"; }
if [ "${program##*.}" = exe ]; then
  run=("${WINE:-/usr/lib/wine/wine64}" "$program")
  windows_path() { echo "Z:$1"; }
  if [ $# -eq 0 ]; then set -- wasapi waveout; fi
elif [ $# -eq 0 ]; then
  set -- pulse alsa
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-onset.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
for sink in "$@"; do
  parec -d rec.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec="${REC_MS:-5}" \
    >"$work/$sink.raw" &
  rec=$!
  sleep 0.5
  "${run[@]}" "$(windows_path "$work/$sink.raw")" "$(windows_path "$wave")" "$sink" "${COUNT:-20}" \
    "${APART_MS:-400}" ||
    echo "$sink: failed"
  kill "$rec"
  wait "$rec" 2>/dev/null || true
done
