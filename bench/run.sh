#!/usr/bin/env bash
# Runs the benchmarks against a build folder (default: build):
#   bench/run.sh [BUILD_DIR]          RUNS=15 by default (start-up rounds)
#   BEFORE=OTHER_BUILD_DIR bench/run.sh   also that build's trainer, in the same rounds
# Start-up and memory: the trainer, a bare Qt window and, when installed,
# TIPP10 (apt-get install tipp10 libqt6sql6-sqlite), in turn, under Xvfb with
# openbox. Then the handler costs, offscreen.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-15}
home=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-bench.XXXXXX")
trap 'rm -rf "$home"' EXIT

bare="$build/bench/bench_barewindow"
# The bare window, then that window with the CJK face (regular and bold), the
# same in the Noto Serif CJK face drawn before, then with the face and the
# trainer's audio path: the floors the trainer stands on (bench/barewindow.cpp;
# bench/audiopaths.sh compares the audio paths).
programs=(-- tyvarel "$build/tyvarel")
[ -z "${BEFORE:-}" ] || programs+=(-- tyvarel-before "$(cd "$BEFORE" && pwd)/tyvarel")
programs+=(-- bare-qt-window "$bare" -- bare+cjk-faces "$bare" --cjk
           -- bare+noto-cjk-faces "$bare" --cjk=noto -- bare+cjk+audio "$bare" --cjk --audio=desktop)
if command -v tipp10 >/dev/null 2>&1; then
  # TIPP10 keeps its settings and database under HOME: a private one, shared by
  # all rounds, so that only the unmeasured first round is a first start.
  programs+=(-- tipp10 env HOME="$home" tipp10)
else
  echo "(tipp10 not installed: apt-get install tipp10 libqt6sql6-sqlite)"
fi

echo "== start-up to the first visible window; 1 s later peak resident memory, private memory"
echo "   (Private_Clean + Private_Dirty), proportional set (PSS) and shared objects mapped"
"$here/../tests/e2e/xsession.sh" "$build/bench/bench_startup" "$runs" 1000 "${programs[@]}"
echo
echo "== handlers"
XDG_RUNTIME_DIR="$home" "$build/bench/bench_handlers" "$build"
