#!/usr/bin/env bash
# The hole a stall of the program leaves in its music, under a private
# PulseAudio server and a private PipeWire server (tests/e2e/soundserver.sh;
# PipeWire needs Debian's pipewire, wireplumber and pipewire-pulse), recorded
# from the null sink's monitor:
#   bench/stalls.sh [PROGRAM]       the built build/tyvarel by default
# Each server: ROUNDS (3) runs of tests/e2e/stallcheck.sh, each stopping the
# program (kill -STOP / -CONT) for 25, 100 and 1,000 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/tyvarel}")
rounds=${ROUNDS:-3}
e2e=$here/../tests/e2e
for server in pulseaudio pipewire; do
  echo "== $server"
  for _ in $(seq "$rounds"); do
    TYVAREL_SOUND_SERVER=$server "$e2e/xsession.sh" "$e2e/soundserver.sh" \
      "$e2e/stallcheck.sh" "$program" 25 100 1000 2>&1 | grep -v '^dbus-daemon' || true
  done
done
