#!/usr/bin/env bash
# Runs one command inside a private X session: a virtual screen (Xvfb) with
# a window manager (openbox unless TYVAREL_WM names xfwm4 or fluxbox), SDL's dummy audio and
# a private runtime and data folder. Nothing of the caller's desktop is touched.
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
bus_pid=""
# Ends process $1: SIGTERM, and SIGKILL when it has not gone within 2 s
# (fluxbox's own handler of SIGTERM can hang in a lock it interrupted).
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 40); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [ -n "$wm_pid" ] && stop "$wm_pid"
  [ -n "$bus_pid" ] && stop "$bus_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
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

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The learner's record of the session's programs, gone with it.
export XDG_DATA_HOME="$work/data"

# The manager announces itself on the root window once it manages windows.
case ${TYVAREL_WM:-openbox} in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  # xfwm4 reads its settings over a session bus: a private one, ended with
  # the session, and no accessibility bus beside it.
  xfwm4)
    dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>"$work/bus.log" &
    bus_pid=$!
    for _ in $(seq 200); do [ -s "$work/bus" ] && break; sleep 0.05; done
    [ -s "$work/bus" ] || { cat "$work/bus.log" >&2; exit 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus") NO_AT_BRIDGE=1 \
      xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 &
    ;;
  # fluxbox writes its settings into ~/.fluxbox on its first start: a
  # private home for it.
  # Its style's wallpaper is left out: without a program to set it,
  # fluxbox would put up a message window about it.
  fluxbox)
    mkdir -m 700 "$work/home" "$work/home/.fluxbox"
    echo 'background: none' >"$work/home/.fluxbox/overlay"
    echo "session.styleOverlay: $work/home/.fluxbox/overlay" >"$work/home/.fluxbox/init"
    HOME="$work/home" fluxbox >"$work/wm.log" 2>&1 &
    ;;
  *) echo "xsession: unknown manager ${TYVAREL_WM}" >&2; exit 2 ;;
esac
wm_pid=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 200); do
  wm_up && break
  sleep 0.05
done
wm_up || { echo "xsession: ${TYVAREL_WM:-openbox} did not start" >&2; cat "$work/wm.log" >&2; exit 1; }

# With TYVAREL_ATSPI=1 a private session bus whose accessibility bus is
# switched on, as a screen reader switches it on: the program's windows are
# then there for an assistive client (tests/e2e/atspitool.cpp).
if [ "${TYVAREL_ATSPI:-0}" = 1 ]; then
  dbus-daemon --session --nofork --print-address=1 >"$work/a11ybus" 2>"$work/a11ybus.log" &
  bus_pid=$!
  for _ in $(seq 200); do [ -s "$work/a11ybus" ] && break; sleep 0.05; done
  [ -s "$work/a11ybus" ] || { cat "$work/a11ybus.log" >&2; exit 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/a11ybus")
  export DBUS_SESSION_BUS_ADDRESS
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
fi

export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
set +e
"$@"
status=$?
set -e
exit "$status"
