#!/usr/bin/env bash
# The music through stalls of the program, recorded from the sound server:
#   stallcheck.sh PROGRAM STALL_MS [STALL_MS...]
# Run inside xsession.sh and a sound server whose default sink's monitor
# parec records (soundserver.sh; MONITOR names another source). Starts
# PROGRAM, lets its music play, records, and stops the process for each
# STALL_MS in turn (kill -STOP, then -CONT), 3 s apart. Prints one line a
# stall: "stall N ms: hole H ms", H the longest stretch of silence from 0.3 s
# before the stall to 2.5 s after its end, and first "no stall: hole H ms" for
# 2.5 s of undisturbed music. With MAX_HOLE_MS=H it fails when a hole after
# a stall is longer than H ms, or nothing is heard.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM STALL_MS..." >&2; exit 2; }
program=$1
shift
monitor=${MONITOR:-rec.monitor}
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-stall.XXXXXX")
pid="" rec=""
cleanup() {
  if [ -n "$rec" ]; then kill "$rec" 2>/dev/null; wait "$rec" 2>/dev/null || true; fi
  if [ -n "$pid" ]; then
    kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# Where the recording stands, in ms: parec writes every 10 ms.
recorded_ms() { echo $(($(stat -c %s "$work/rec.raw") / 4 * 10 / 441)); }

"$program" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -n "$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null)" ] && break
  sleep 0.1
done
sleep 2  # the music is playing
parec -d "$monitor" --format=s16le --rate=44100 --channels=2 --raw --latency-msec=10 \
  >"$work/rec.raw" &
rec=$!
sleep 3
windows=()  # from-ms:to-ms:stall-ms, in the recording
for stall in "$@"; do
  at=$(recorded_ms)
  kill -STOP "$pid"
  sleep "$(printf '%d.%03d' $((stall / 1000)) $((stall % 1000)))"
  kill -CONT "$pid"
  windows+=("$((at - 300)):$((at + stall + 2500)):$stall")
  sleep 3
done
kill "$rec"
wait "$rec" 2>/dev/null || true
rec=""

# Milliseconds whose samples all stay within ±4 are silent; the runs of them
# are the holes.
od -An -v -td2 -w4 "$work/rec.raw" |
  awk -v windows="500:3000:0 ${windows[*]}" -v limit="${MAX_HOLE_MS:-}" '
    function flush() {
      silent[ms] = (peak <= 4); peak = 0
    }
    {
      m = int(NR / 44.1)
      if (m != ms) { flush(); ms = m }
      a = $1 < 0 ? -$1 : $1; b = $2 < 0 ? -$2 : $2
      if (a > peak) peak = a
      if (b > peak) peak = b
      if (a > 4 || b > 4) heard = 1
    }
    END {
      flush()
      n = split(windows, w, " ")
      bad = heard ? 0 : 1
      if (!heard) print "no sound recorded"
      for (i = 1; i <= n; i++) {
        split(w[i], f, ":")
        run = 0; longest = 0
        for (t = f[1]; t <= f[2] && t <= ms; t++) {
          run = silent[t] ? run + 1 : 0
          if (run > longest) longest = run
        }
        if (i == 1) printf "no stall: hole %d ms\n", longest
        else {
          printf "stall %d ms: hole %d ms\n", f[3], longest
          if (limit != "" && longest > limit + 0) bad = 1
        }
      }
      exit bad
    }'
