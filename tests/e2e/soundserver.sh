#!/usr/bin/env bash
# Runs one command with a private PulseAudio sound server, as a learner's
# desktop has one: a null sink named "rec" (its monitor can be recorded with
# parec -d rec.monitor), in a private runtime folder and HOME. SDL's dummy
# driver is lifted, so every audio library sees the server.
#
#   soundserver.sh command [args...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
command -v pulseaudio >/dev/null || { echo "soundserver: pulseaudio is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-pa.XXXXXX")
chmod 700 "$work"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work"; }
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset SDL_AUDIODRIVER PULSE_SERVER
cat >"$work/default.pa" <<'PA'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=rec
set-default-sink rec
PA
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=no \
  -F "$work/default.pa" >"$work/pulseaudio.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || { cat "$work/pulseaudio.log" >&2; exit 1; }
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "soundserver: the server did not start" >&2; exit 1; }
set +e
"$@"
status=$?
set -e
exit "$status"
