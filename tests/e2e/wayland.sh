#!/usr/bin/env bash
# The trainer on a Wayland desktop: a headless weston with XWayland, the
# session announced as Wayland (WAYLAND_DISPLAY, XDG_SESSION_TYPE) and an X
# server beside it (DISPLAY), as GNOME and KDE give it. The trainer must come
# up as an X11 client of XWayland, with its window at the design size and
# asking for the centre of the screen (X11 size hints, which the window
# manager honours), without a single line of warnings on its output; SIGTERM
# ends it.
#
#   wayland.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
program=$1
artefacts=$2
mkdir -p "$artefacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-wl.XXXXXX")
chmod 700 "$work"
weston_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=tyvarel-$$
# weston picks a free X display number itself and names it in its log.
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --xwayland \
       --width=1366 --height=768 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
display=""
for _ in $(seq 200); do
  display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" 2>/dev/null |
            grep -o ':[0-9]*' || true)
  [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
  sleep 0.05
done
[ -n "$display" ] || { echo "wayland: weston announced no X display" >&2; cat "$work/weston.log" >&2; exit 1; }
echo "# weston on $socket, XWayland on $display"

WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland DISPLAY=$display SDL_AUDIODRIVER=dummy \
  "$program" >"$work/program.log" 2>&1 &
pid=$!

# The main window, as an X11 window of the program on XWayland.
id=""
for _ in $(seq 400); do
  for w in $(DISPLAY=$display xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null); do
    id=$w
  done
  [ -n "$id" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$id" ]; then
  fail "no X11 window 'Tyvarel 2017' on XWayland (a native Wayland window, or none)"
else
  # The compositor may still be sizing the window it has just mapped.
  for _ in $(seq 100); do
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" = 961 ] && [ "$HEIGHT" = 520 ] && break
    sleep 0.05
  done
  [ "$WIDTH" = 961 ] && [ "$HEIGHT" = 520 ] || fail "client area ${WIDTH}x$HEIGHT"
  # The program asks for the centre of the screen in its X11 size hints, which
  # the window managers of GNOME and KDE honour; weston's own shell places
  # every new window itself, so where it ends up there is only reported.
  hints=$(DISPLAY=$display xprop -id "$id" WM_NORMAL_HINTS)
  location=$(echo "$hints" | sed -n 's/.*specified location: *\([0-9-]*\), *\([0-9-]*\).*/\1 \2/p')
  if [ -z "$location" ]; then
    fail "the window asks for no place: $hints"
  else
    read -r ax ay <<<"$location"
    dx=$(( ax + WIDTH / 2 - 1366 / 2 )) dy=$(( ay + HEIGHT / 2 - 768 / 2 ))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "asks for $ax,$ay, not the centre"
  fi
  echo "# asks for ${location/ /,}, placed by weston at $X,$Y"
fi

if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "SIGTERM does not end the program"
    kill -KILL "$pid"
  fi
  wait "$pid" 2>/dev/null || true
else
  wait "$pid" 2>/dev/null || true
  fail "the program ended by itself"
fi
pid=""
cp "$work/program.log" "$artefacts/wayland-program.log"
# Nothing but, with no sound server or device here, the one line that says so.
if grep -qv '^tyvarel: no sound output: .' "$work/program.log"; then
  fail "the program wrote to its output:"
  cat "$work/program.log" >&2
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all passed"
