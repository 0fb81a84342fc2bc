#!/usr/bin/env bash
# The music back by itself after the sound server has gone away and come
# back, as when a learner's desktop restarts it:
#   soundback.sh DOWN_MS [DOWN_MS...] [-- COMMAND [ARGS...]]
# Run inside soundserver.sh (and xsession.sh for a program with a window).
# Starts COMMAND (without one: the program that plays already) and waits
# until its music is heard on the default sink's monitor; then, for each
# DOWN_MS in turn, stops the server, waits DOWN_MS and starts it again, and
# records from the moment it answers. Prints one line a round:
# "server down D ms: music back after B ms", B counted from the start of the
# server. Fails when the music is not back within MAX_BACK_MS (2000) ms.
set -euo pipefail
downs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do downs+=("$1"); shift; done
[ "${#downs[@]}" -gt 0 ] || { echo "usage: $0 DOWN_MS... [-- COMMAND...]" >&2; exit 2; }
[ $# -gt 0 ] && shift
[ -n "${TYVAREL_SOUND_SERVER_CONTROL:-}" ] || { echo "$0: run inside soundserver.sh" >&2; exit 2; }
limit=${MAX_BACK_MS:-2000}
monitor=${MONITOR:-rec.monitor}
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-back.XXXXXX")
pid="" rec=""
cleanup() {
  if [ -n "$rec" ]; then kill "$rec" 2>/dev/null; wait "$rec" 2>/dev/null || true; fi
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts recording the monitor into $work/rec.raw.
record() {
  : >"$work/rec.raw"
  parec -d "$monitor" --format=s16le --rate=44100 --channels=2 --raw --latency-msec=10 \
    >"$work/rec.raw" 2>/dev/null &
  rec=$!
}
stop_recording() {
  kill "$rec" 2>/dev/null || true
  wait "$rec" 2>/dev/null || true
  rec=""
}
# The first millisecond of the recording with a sample beyond ±4, or nothing
# (awk stops reading there, which ends od early).
first_sound_ms() {
  { od -An -v -td2 -w4 "$work/rec.raw" || true; } | awk '
    { a = $1 < 0 ? -$1 : $1; b = $2 < 0 ? -$2 : $2
      if (a > 4 || b > 4) { printf "%d\n", int(NR / 44.1); exit } }'
}

if [ $# -gt 0 ]; then
  "$@" >"$work/program.log" 2>&1 &
  pid=$!
fi
heard=""
for _ in $(seq 30); do
  record
  sleep 3
  stop_recording
  heard=$(first_sound_ms)
  [ -n "$heard" ] && break
done
[ -n "$heard" ] || { echo "soundback: no music before the server went away" >&2; exit 1; }
sleep 1

bad=0
for down in "${downs[@]}"; do
  "$TYVAREL_SOUND_SERVER_CONTROL" stop
  sleep "$(printf '%d.%03d' $((down / 1000)) $((down % 1000)))"
  started=$(now_ms)
  "$TYVAREL_SOUND_SERVER_CONTROL" start
  recording=$(now_ms)
  record
  sleep $((limit / 1000 + 3))
  stop_recording
  at=$(first_sound_ms)
  if [ -z "$at" ]; then
    echo "server down $down ms: no music for $((recording - started + limit + 3000)) ms"
    bad=1
  else
    back=$((recording - started + at))
    echo "server down $down ms: music back after $back ms"
    [ "$back" -le "$limit" ] || bad=1
  fi
  [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || { echo "soundback: the program ended" >&2; exit 1; }
done
exit "$bad"
