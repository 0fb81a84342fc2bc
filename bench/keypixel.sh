#!/usr/bin/env bash
# From a key to the paint of the entry box, the trainer's against a bare Qt
# line edit in the same face and place (bench_barewindow --cjk), in turns:
#   bench/keypixel.sh [BUILD_DIR]       ROUNDS (7) of PRESSES (50) keys each
#   BEFORE=OTHER_BUILD_DIR bench/keypixel.sh   also that build's trainer
# The trainer types in 拼音训练 during a one-minute run ("a", then BackSpace,
# so that nothing commits); see bench/keypixel.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
run="24,99;278,42;354,482"  # 拼音训练, 1分钟, 开始
programs=(-- tyvarel "$run" "$build/tyvarel")
[ -z "${BEFORE:-}" ] || programs+=(-- tyvarel-before "$run" "$(cd "$BEFORE" && pwd)/tyvarel")
programs+=(-- bare-line-edit - "$build/bench/bench_barewindow" --cjk)
exec "$here/../tests/e2e/xsession.sh" "$build/bench/bench_keypixel" "${ROUNDS:-7}" \
  "${PRESSES:-50}" 411,463,121,43 "${programs[@]}"
