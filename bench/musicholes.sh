#!/usr/bin/env bash
# Holes in the music during a run, with every core busy, under a private
# PipeWire (tests/e2e/soundserver.sh; TYVAREL_SOUND_SERVER=pulseaudio for
# PulseAudio), recorded from the null sink's monitor:
#   bench/musicholes.sh PROGRAM [PROGRAM...]
# One busy loop a core (nproc) runs throughout. Each program in turn, ROUNDS
# (1) times, in one server and under the same load: started, a run of
# 数字练习 for 5 minutes begun, RECORD_S (120) seconds of its music recorded by parec
# (with a latency of REC_MS, 200 ms, so that the recorder itself asks for no
# short cycle), then ended (with RUN=0 no run is begun). Prints, for each, the holes of 2 ms or more (a
# run of frames whose samples all stay within ±4): how many, the longest,
# and where, in s, with the cycle the server ran in (pw-profiler, PipeWire
# only). PipeWire gives its threads realtime priority where it may (here, as
# root); with RT=0 they are put back to normal scheduling before each
# program, as on a desktop without realtime rights, where every busy core
# competes with them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [PROGRAM...]" >&2; exit 2; }
if [ -z "${MUSICHOLES_INSIDE:-}" ]; then
  programs=()
  for p in "$@"; do programs+=("$(realpath "$p")"); done
  exec env MUSICHOLES_INSIDE=1 TYVAREL_SOUND_SERVER="${TYVAREL_SOUND_SERVER:-pipewire}" \
    "$here/../tests/e2e/xsession.sh" "$here/../tests/e2e/soundserver.sh" "$0" "${programs[@]}"
fi
. "$here/../tests/e2e/trainerclicks.sh"
seconds=${RECORD_S:-120}
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-holes.XXXXXX")
busy=()
pid="" rec=""
cleanup() {
  for b in "${busy[@]}"; do kill "$b" 2>/dev/null || true; done
  [ -z "$rec" ] || kill "$rec" 2>/dev/null || true
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cycle_us() {
  command -v pw-profiler >/dev/null && pactl info | grep -q PipeWire || { echo "-"; return; }
  (cd "$work" && timeout -s INT 2 pw-profiler -o "$work/profile.log" >/dev/null 2>&1) || true
  awk '$4 > 0 { print $4 }' "$work/profile.log" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}

# The threads of this session's own server (by its runtime folder), at
# normal priority.
no_realtime() {
  local p
  for p in $(pgrep -x 'pipewire|wireplumber|pipewire-pulse|pulseaudio'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" ||
      continue
    for t in /proc/"$p"/task/*; do
      chrt -o -p 0 "${t##*/}" >/dev/null 2>&1 || true
      renice -n 0 -p "${t##*/}" >/dev/null 2>&1 || true
    done
  done
}

for _ in $(seq "$(nproc)"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
for round in $(seq "${ROUNDS:-1}"); do
  for program in "$@"; do
    "$program" >"$work/program.log" 2>&1 &
    pid=$!
    w=$(trainer_window "$pid")
    sleep 2
    if [ "${RUN:-1}" != 0 ]; then
      click_client "$w" 24 80    # 数字练习
      click_client "$w" 278 61   # 5分钟
      click_client "$w" 358 482  # 开始
    fi
    sleep 1
    [ "${RT:-1}" != 0 ] || no_realtime
    cycle=$(cycle_us)
    parec -d rec.monitor --format=s16le --rate=44100 --channels=2 --raw \
      --latency-msec="${REC_MS:-200}" >"$work/rec.raw" &
    rec=$!
    sleep "$seconds"
    kill "$rec"
    wait "$rec" 2>/dev/null || true
    rec=""
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    od -An -v -td2 -w4 "$work/rec.raw" |
      awk -v name="$(basename "$program") round $round" -v cycle="$cycle" '
        function close_run() {
          if (run >= 88 && heard) { n++; if (run > longest) longest = run; where = where sprintf(" %.2f", (NR - run) / 44100) }
          run = 0
        }
        {
          quiet = $1 <= 4 && $1 >= -4 && $2 <= 4 && $2 >= -4
          if (quiet) run++; else { close_run(); heard = 1 }
        }
        END {
          printf "%s: %.0f s recorded, cycle %s us, holes of 2 ms or more: %d, longest %.1f ms;%s\n",
            name, NR / 44100, cycle, n, longest / 44.1, where
        }'
  done
done
