#!/usr/bin/env bash
# The sound server's cycle while the trainer runs, under a private PipeWire
# (TYVAREL_SOUND_SERVER=pipewire soundserver.sh, inside xsession.sh):
#   cyclecheck.sh PROGRAM
# PipeWire runs its whole graph in the shortest cycle that a running stream
# asks for. Before any run, during a run of 数字练习 and after 结束, the cycle
# is read from the server's profiler (pw-profiler: the estimated period of
# each cycle, its median over two seconds) and printed; the script fails
# when the trainer holds a cycle shorter than the server's default while no
# run is going, or none as short as the default during a run (its key
# sound's stream then stands by and would start late).
set -euo pipefail
. "$(dirname "$0")/trainerclicks.sh"
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-cycle.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The median period of the graph's cycles, in µs, over two seconds.
cycle_us() {
  rm -f "$work/profile.log"
  (cd "$work" && timeout -s INT 2 pw-profiler -o "$work/profile.log" >/dev/null 2>&1) || true
  awk '$4 > 0 { print $4 }' "$work/profile.log" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print 0 }'
}
# The server's own cycle, in µs, when no stream asks for a shorter one.
setting() { pw-metadata -n settings 0 "$1" | sed -n "s/.*key:'$1' value:'\([0-9]*\)'.*/\1/p"; }
quantum=$(setting clock.quantum)
rate=$(setting clock.rate)
default_us=$((${quantum:-1024} * 1000000 / ${rate:-48000}))
# The trainer's streams as the server lists them: state and asked latency.
streams() {
  pw-dump | tr -d '\n ' | grep -o '"application.process.id":'"$pid"'[^}]*' |
    grep -o '"node.latency":"[^"]*"' | tr '\n' ' ' || true
}

"$program" >"$work/program.log" 2>&1 &
pid=$!
w=$(trainer_window "$pid")
[ -n "$w" ] || { echo "no window"; cat "$work/program.log"; exit 1; }
sleep 3  # the music plays, the key sound's stream is open
bad=0
idle=$(cycle_us)
echo "before a run: cycle ${idle} us (default ${default_us} us); streams: $(streams)"
[ "$idle" -ge "$default_us" ] || bad=1
click_client "$w" 24 80    # 数字练习
click_client "$w" 278 42   # 1分钟
click_client "$w" 358 482  # 开始
sleep 1
during=$(cycle_us)
echo "during a run: cycle ${during} us; streams: $(streams)"
[ "$during" -le "$default_us" ] || bad=1
click_client "$w" 585 482  # 结束
sleep 1.5
after=$(cycle_us)
echo "after the run: cycle ${after} us; streams: $(streams)"
[ "$after" -ge "$default_us" ] || bad=1
kill -0 "$pid" || { echo "the trainer ended"; bad=1; }
exit "$bad"
