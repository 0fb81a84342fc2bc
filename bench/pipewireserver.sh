#!/usr/bin/env bash
# Runs one command with a private PipeWire sound server, as a GNOME desktop
# has one: pipewire, wireplumber and pipewire-pulse started by hand (no
# systemd), a null sink named "rec" as the default (its monitor can be
# recorded with parec -d rec.monitor), in a private runtime folder and HOME.
# Needs Debian's pipewire, wireplumber and pipewire-pulse (not in the
# bootstrap: for bench/stalls.sh only); wireplumber needs a session bus, so
# all run inside dbus-run-session.
#
#   pipewireserver.sh command [args...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
for p in pipewire wireplumber pipewire-pulse dbus-run-session; do
  command -v "$p" >/dev/null || { echo "pipewireserver: $p is not installed" >&2; exit 1; }
done
if [ -z "${TYVAREL_PIPEWIRE_BUS:-}" ]; then
  exec env TYVAREL_PIPEWIRE_BUS=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-pw.XXXXXX")
chmod 700 "$work"
servers=()
cleanup() {
  for s in "${servers[@]}"; do kill "$s" 2>/dev/null && wait "$s" 2>/dev/null; done
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work"; }
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PIPEWIRE_REMOTE
for p in pipewire wireplumber pipewire-pulse; do
  "$p" >"$work/$p.log" 2>&1 &
  servers+=($!)
  sleep 0.3
done
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$work"/*.log >&2; echo "pipewireserver: no server" >&2; exit 1; }
pactl load-module module-null-sink sink_name=rec >/dev/null
pactl set-default-sink rec
set +e
"$@"
status=$?
set -e
exit "$status"
