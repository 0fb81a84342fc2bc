#!/usr/bin/env bash
# Start-up of Windows programs under Wine: from `wine PROGRAM` to its main
# window "Tyvarel 2017" on the screen, with a warm wineserver (one start of
# each program first, not counted), the programs' rounds interleaved; the
# median of each. Run inside tests/e2e/xsession.sh tests/e2e/soundserver.sh.
#
#   bench/winestartup.sh ROUNDS FOLDER PROGRAM... (file names in FOLDER, the
#                                                 unpacked zip)
#
# FONTS=DIR adds the faces below DIR to the system's, for Wine alone (a
# private fontconfig file): the desktop's fonts without installing them,
#   apt-get download fonts-noto-core fonts-noto-ui-core fonts-noto-extra \
#     fonts-noto-ui-extra && for d in *.deb; do dpkg-deb -x "$d" DIR; done
# gives 2,537 faces in fc-list, against the bootstrap's 161.
set -euo pipefail
rounds=$1 folder=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-winestart.XXXXXX")
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ -n "${FONTS:-}" ]; then
  cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$(realpath "$FONTS")</dir>
  <cachedir>$work/fontconfig</cachedir>
</fontconfig>
CONF
  export FONTCONFIG_FILE="$work/fonts.conf"
  fc-cache >/dev/null 2>&1 || true
fi
echo "winestartup: $(fc-list | wc -l) faces"
wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p

# Starts $1, prints the seconds to its visible main window, closes it.
once() {
  local started id pid
  started=$(date +%s.%N)
  (cd "$folder" && exec wine "$1") >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 6000); do
    id=$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.01
  done
  echo "$(date +%s.%N) - $started" | bc
  sleep 1
  xdotool windowclose "$id" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for program in "$@"; do once "$program" >/dev/null; done
for _ in $(seq "$rounds"); do
  for program in "$@"; do echo "$program $(once "$program")" >>"$work/times"; done
done
for program in "$@"; do
  awk -v p="$program" '$1 == p {print $2}' "$work/times" | sort -n |
    awk -v p="$program" '{t[NR] = $1} END {printf "%s: median %.2f s, %.2f to %.2f s, %d rounds\n", p, t[int((NR + 1) / 2)], t[1], t[NR], NR}'
done
