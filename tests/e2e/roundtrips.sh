#!/usr/bin/env bash
# The built program's windowed frame through full-screen round trips by the
# window manager (wmctrl -b add,fullscreen, then remove): after each, the
# window stands where it opened, to the pixel, as the X server has it.
#
#   roundtrips.sh PROGRAM ROUNDS ARTEFACT_DIR
#
# Runs inside xsession.sh (its manager: openbox, or TYVAREL_WM).
set -euo pipefail
program=$1 rounds=$2 artefacts=$3
mkdir -p "$artefacts"
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
XDG_DATA_HOME="$work" "$program" >"$work/out" 2>&1 &
pid=$!

# Polls `condition` (a command) every 50 ms for up to 10 s.
until_true() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
}
window=""
found() { window=$(xdotool search --onlyvisible --pid "$pid" --name Tyvarel 2>/dev/null | head -n1); [ -n "$window" ]; }
until_true found || { echo "roundtrips: no window" >&2; cat "$work/out" >&2; exit 1; }
place() { xwininfo -id "$window" | awk '/Absolute upper-left [XY]/ {printf "%s ", $4}'; }
full() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
windowed() { ! full; }
# Where it stands once the manager has done: the same place twice, 300 ms apart.
settled=""
settle() {
  local before
  before=$(place); sleep 0.3; settled=$(place)
  [ "$before" = "$settled" ]
}
until_true settle
opened=$settled
echo "roundtrips: opened at $opened under ${TYVAREL_WM:-openbox}"
for round in $(seq "$rounds"); do
  wmctrl -i -r "$window" -b add,fullscreen
  until_true full || { echo "roundtrips: round $round: no full screen" >&2; exit 1; }
  sleep 0.3
  wmctrl -i -r "$window" -b remove,fullscreen
  until_true windowed || { echo "roundtrips: round $round: still full screen" >&2; exit 1; }
  sleep 0.3
  until_true settle
  echo "roundtrips: round $round at $settled"
  if [ "$settled" != "$opened" ]; then
    import -window root "$artefacts/roundtrip-${TYVAREL_WM:-openbox}-$round.png" || true
    echo "roundtrips: round $round left the window at $settled, opened at $opened" >&2
    exit 1
  fi
done
