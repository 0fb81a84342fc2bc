#!/usr/bin/env bash
# Runs one command with a private sound server, as a learner's desktop has
# one: a null sink named "rec" as the default (its monitor can be recorded
# with parec -d rec.monitor), in a private runtime folder and HOME. SDL's
# dummy driver is lifted, so every audio library sees the server.
#
#   soundserver.sh command [args...]
# The server is PulseAudio, or with TYVAREL_SOUND_SERVER=pipewire PipeWire as
# GNOME runs it: pipewire, wireplumber and pipewire-pulse, started by hand
# (no systemd) inside a session bus of their own (Debian's pipewire,
# wireplumber and pipewire-pulse, from the bootstrap).
#
# The command may stop the server and start it again, as a learner's desktop
# may restart it: "$TYVAREL_SOUND_SERVER_CONTROL" stop, then ... start (which
# returns once the server answers, with the null sink "rec" the default).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
kind=${TYVAREL_SOUND_SERVER:-pulseaudio}

# The server's processes are listed in $work/pids, one a line.
start_server() {
  if [ "$kind" = pulseaudio ]; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=no \
      -F "$work/default.pa" >>"$work/server.log" 2>&1 &
    echo $! >>"$work/pids"
  else
    for p in pipewire wireplumber pipewire-pulse; do
      "$p" >>"$work/server.log" 2>&1 &
      echo $! >>"$work/pids"
      sleep 0.3
    done
  fi
  local first
  first=$(head -n1 "$work/pids")
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$first" 2>/dev/null || { cat "$work/server.log" >&2; return 1; }
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || { echo "soundserver: the server did not start" >&2; return 1; }
  if [ "$kind" = pipewire ]; then
    pactl load-module module-null-sink sink_name=rec >/dev/null
    pactl set-default-sink rec
  fi
}

# Ends the server's processes (last started first) and waits until they are gone.
stop_server() {
  [ -f "$work/pids" ] || return 0
  local s
  for s in $(tac "$work/pids"); do kill "$s" 2>/dev/null || true; done
  for s in $(tac "$work/pids"); do
    for _ in $(seq 100); do kill -0 "$s" 2>/dev/null || break; sleep 0.05; done
  done
  rm -f "$work/pids"
}

if [ "$1" = --control ]; then
  work=$2
  . "$work/env"
  case $3 in
    stop) stop_server ;;
    start) start_server ;;
    *) echo "soundserver: stop or start, not '$3'" >&2; exit 2 ;;
  esac
  exit
fi
case $kind in
  pulseaudio) needed=(pulseaudio pactl) ;;
  pipewire) needed=(pipewire wireplumber pipewire-pulse pactl dbus-run-session) ;;
  *) echo "soundserver: no server '$kind'" >&2; exit 2 ;;
esac
for p in "${needed[@]}"; do
  command -v "$p" >/dev/null || { echo "soundserver: $p is not installed" >&2; exit 1; }
done
if [ "$kind" = pipewire ] && [ -z "${TYVAREL_SOUND_BUS:-}" ]; then
  exec env TYVAREL_SOUND_BUS=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-pa.XXXXXX")
chmod 700 "$work"
cleanup() {
  stop_server
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work"; }
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset SDL_AUDIODRIVER PULSE_SERVER PIPEWIRE_REMOTE
if [ "$kind" = pulseaudio ]; then
  cat >"$work/default.pa" <<'PA'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=rec
set-default-sink rec
PA
fi
declare -p kind HOME XDG_RUNTIME_DIR >"$work/env"
printf '#!/bin/bash\nexec %q --control %q "$@"\n' "$(realpath "$0")" "$work" >"$work/control"
chmod +x "$work/control"
export TYVAREL_SOUND_SERVER_CONTROL="$work/control"
start_server || exit 1
set +e
"$@"
status=$?
set -e
exit "$status"
