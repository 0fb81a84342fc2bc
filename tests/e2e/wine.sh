#!/usr/bin/env bash
# The Windows program (tyvarel.exe from the zip that scripts/build-windows
# writes) on a real X screen under Wine, run inside xsession.sh and
# soundserver.sh. The folder is unpacked below a path with Chinese
# characters, as a learner's C:\用户\… would be:
#   - the window "Tyvarel 2017" opens with a client area of 961 x 520, and the
#     music reaches the sound server (recorded from its null sink, not silent);
#   - with the sound server stopped and started again, the music is heard
#     again within 2 s of the start (soundback.sh);
#   - a run of 一级简码 counts the typed codes: its summary differs from the
#     summary of a run without a correct code;
#   - in 五笔常用, F1 shows a decomposition picture in the picture box;
#   - 全屏 gives the full-screen layout (the window fills the screen, the
#     bottom row moves down), 窗口 gives the windowed one back;
#   - 退出 ends the program with status 0;
#   - with a data file missing it shows its box "失败" and ends once the box
#     is closed, without opening its window.
#
#   wine.sh ZIP ARTEFACT_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
zip=$(realpath "$1")
artefacts=$(realpath -m "$2")
mkdir -p "$artefacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-wine.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64
# No .NET or browser engine: their installers would ask on the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
folder="$work/用户/练习 Tyvarel"
mkdir -p "$folder"
unzip -q "$zip" -d "$work/unzipped"
cp -r "$work/unzipped"/*/. "$folder/"
[ -f "$folder/tyvarel.exe" ] || { echo "wine.sh: no tyvarel.exe in $zip" >&2; exit 1; }

echo "== preparing the Wine prefix"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w

# Starts tyvarel.exe from folder $1 (the program finds its files beside itself).
start_program() {
  (cd "$1" && exec wine tyvarel.exe) >"$work/program.log" 2>&1 &
  pid=$!
}

# Polls (every 100 ms, up to $2 seconds) for a visible window titled exactly $1; prints its id.
# A window titled $3 meanwhile (a box in its place) ends the wait at once.
wait_window() {
  local name=$1 seconds=${2:-60} instead=${3:-} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    if [ -n "$instead" ] && [ -n "$(xdotool search --onlyvisible --name "^$instead\$" 2>/dev/null)" ]; then
      echo "wine.sh: the box \"$instead\" opened instead of \"$name\"" >&2
      return 1
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $1 seconds for the program to end; sets $status (or "timeout").
wait_exit() {
  status=timeout
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" 2>/dev/null || status=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
}

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'; }

# Clicks at client position $2,$3 of window $1.
click() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  sleep 0.4
}

# Writes the client rectangle $2,$3 $4x$5 of window $1 as a PNG to $6.
grab() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  import -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage "$6"
}

# The number of pixels darker than mid-grey in PNG $1.
ink() { convert "$1" -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }

# The number of pixels in which PNGs $1 and $2 differ.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Records the null sink for $1 seconds; prints the peak level (0..1).
peak() {
  timeout "$1" parec -d rec.monitor --raw --format=s16le --channels=2 --rate=44100 \
    >"$work/rec.raw" 2>/dev/null || true
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
    awk '/Maximum amplitude/ {print $NF}'
}

# Windowed layout, client coordinates: the items of the two selectors, the buttons,
# the summary, the picture box.
mode_item() { echo $((8 + 6 + ($1 / 4) * 114 + 10)) $((16 + 17 + ($1 % 4) * 19 + 9)); }
time_item() { echo $((262 + 6 + ($1 / 4) * 96 + 10)) $((16 + 17 + ($1 % 4) * 19 + 9)); }
button1=(358 482) button2=(585 482) button4=(751 482) button6=(668 482)

echo "== start, window and music"
start_program "$folder"
if ! main=$(wait_window "Tyvarel 2017" 90 "失败"); then
  import -window root "$artefacts/wine-start.png"
  fail "the window did not open"; tail -n 20 "$work/program.log" >&2; exit 1
fi
sleep 2
read -r _ _ w h < <(geometry "$main")
[ "$w x $h" = "961 x 520" ] || fail "client area $w x $h, not 961 x 520"
import -window root "$artefacts/wine-start.png"
level=$(peak 3)
echo "music peak $level"
awk -v p="${level:-0}" 'BEGIN {exit !(p > 0.01)}' || fail "the music is silent (peak ${level:-none})"

echo "== the sound server stopped and started: the music comes back"
MAX_BACK_MS=2000 "$here/soundback.sh" 1000 3000 ||
  fail "the music did not come back within 2 s of the sound server's start"

# One run of mode $1 of test time 0 that types the keys of $2 (xdotool key names,
# a space between) after Start; grabs the summary into $3 and ends the run.
run_mode() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  click "$main" $(mode_item "$1")
  click "$main" $(time_item 0)
  click "$main" "${button1[@]}"
  sleep 1.5
  if [ -n "$2" ]; then
    # shellcheck disable=SC2086
    xdotool key --delay 60 $2
  fi
  sleep 1.5
  click "$main" "${button2[@]}"
  sleep 0.8
  grab "$main" 600 50 361 35 "$3"
}

echo "== a run of 一级简码 counts the typed codes"
run_mode 5 "" "$work/summary-none.png"
keys=""
for round in 1 2 3; do
  for letter in a b c d e f g h i j k l m n o p q r s t u v w x y; do keys+="$letter space "; done
done
run_mode 5 "$keys" "$work/summary-typed.png"
cp "$work"/summary-*.png "$artefacts/"
[ "$(ink "$work/summary-none.png")" -gt 20 ] || fail "no summary after a run without correct codes"
[ "$(differ "$work/summary-none.png" "$work/summary-typed.png")" -gt 20 ] ||
  fail "the summary of a run with correct codes is that of a run without"

echo "== F1 shows a picture"
xdotool windowfocus --sync "$main" 2>/dev/null || true
click "$main" $(mode_item 7)
click "$main" "${button1[@]}"
sleep 1
grab "$main" 80 457 225 41 "$work/picture-before.png"
xdotool key F1
sleep 1
grab "$main" 80 457 225 41 "$work/picture.png"
cp "$work/picture.png" "$artefacts/wine-picture.png"
[ "$(ink "$work/picture.png")" -gt 100 ] || fail "F1 showed no picture"
click "$main" "${button2[@]}"

echo "== 全屏 and back"
read -r _ _ sw sh < <(xwininfo -root | awk '/^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print 0, 0, w, h}')
grab "$main" 0 440 961 80 "$work/bottom-windowed.png"
click "$main" "${button6[@]}"
sleep 2
read -r _ _ w h < <(geometry "$main")
import -window root "$artefacts/wine-fullscreen.png"
[ "$w" -ge $((sw - 20)) ] && [ "$h" -ge $((sh - 80)) ] || fail "全屏: client area $w x $h on a $sw x $sh screen"
grab "$main" 0 440 961 80 "$work/bottom-full.png"
[ "$(differ "$work/bottom-windowed.png" "$work/bottom-full.png")" -gt 200 ] ||
  fail "全屏: the bottom row stayed where the windowed layout puts it"
# 窗口 stands where the full-screen layout puts the button: d + 635, H - 28 - 23.
click "$main" $(((w - 961) / 2 + 668)) $((h - 37))
sleep 2
read -r _ _ w h < <(geometry "$main")
[ "$w x $h" = "961 x 520" ] || fail "restored: client area $w x $h, not 961 x 520"

echo "== 退出 ends the program"
click "$main" "${button4[@]}"
wait_exit 20
[ "$status" = 0 ] || fail "退出: status $status"

echo "== a data file missing"
broken="$work/缺文件"
cp -r "$folder" "$broken"
rm "$broken/wb.dat"
start_program "$broken"
if box=$(wait_window "失败" 60); then
  import -window root "$artefacts/wine-missing.png"
  [ -z "$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null)" ] ||
    fail "the main window opened with a data file missing"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --window "$box" Return
  wait_exit 20
  [ "$status" != 0 ] && [ "$status" != timeout ] || fail "after the box: status $status"
else
  fail "no box 失败 with wb.dat missing"
fi

if [ "$failures" -gt 0 ]; then
  echo "wine.sh: $failures failed" >&2
  exit 1
fi
echo "wine.sh: all passed"
