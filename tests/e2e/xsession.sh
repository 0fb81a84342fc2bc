#!/usr/bin/env bash
# Runs one command inside a private X session: a virtual screen (Xvfb) with
# the openbox window manager, SDL's dummy audio and a private runtime folder.
# Nothing of the caller's desktop is touched.
#
#   xsession.sh [-s WIDTHxHEIGHT] command [args...]
#
# The command sees DISPLAY and QT_QPA_PLATFORM=xcb; its exit status is ours.
set -euo pipefail

size=1366x768
if [ "${1:-}" = "-s" ]; then
  size=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [-s WxH] command [args...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-x.XXXXXX")
chmod 700 "$work"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number itself and writes it to the given descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "xsession: Xvfb did not start" >&2; exit 1; }
export DISPLAY=$display

# openbox announces itself on the root window once it manages windows.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
set +e
"$@"
status=$?
set -e
exit "$status"
