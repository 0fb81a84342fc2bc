#!/usr/bin/env bash
# The audio paths measured side by side, behind the same player interface
# (bench/barewindow.cpp --audio=PATH over the CJK floor), in one run:
#   bench/audiopaths.sh [BUILD_DIR]          RUNS=11 by default
# First with no sound server (every path finds no device and keeps the
# music's pace in silence), then with a private PulseAudio server
# (tests/e2e/soundserver.sh) on which each plays Test1.mp3, as on a desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-11}
bare="$build/bench/bench_barewindow"
programs=(-- bare+cjk-faces "$bare" --cjk)
for path in desktop pulse alsa out123 sdl sdl-mixer; do
  programs+=(-- "+$path" "$bare" --cjk --audio=$path)
done
echo "== no sound server"
"$here/../tests/e2e/xsession.sh" env -u SDL_AUDIODRIVER \
  "$build/bench/bench_startup" "$runs" 1000 "${programs[@]}" 2>/dev/null
echo
echo "== a PulseAudio server"
"$here/../tests/e2e/xsession.sh" "$here/../tests/e2e/soundserver.sh" \
  "$build/bench/bench_startup" "$runs" 1000 "${programs[@]}" 2>/dev/null
