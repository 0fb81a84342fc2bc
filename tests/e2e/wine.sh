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
#   - a run is kept in the learner's record (the SQLite file under
#     %APPDATA%\Tyvarel, read back with sqlite3), and the help menu's last
#     item opens 练习记录;
#   - a shrink of the windowed frame by the manager is put back, and the
#     About box keeps its size through a resize and a maximise;
#   - 退出 ends the program with status 0;
#   - with a data file missing it shows its box "失败" and ends once the box
#     is closed, without opening its window;
#   - with the music missing its box names the file by a Windows path
#     (backslashes), and the first key sounds of a run are heard whole, each
#     compared sample by sample with abc.wav (the music silent meanwhile);
#   - the 64-bit installer beside the zip installs silently, for all users
#     into a folder with Chinese characters and for the learner alone into
#     %LOCALAPPDATA%\Programs; tyvarel.exe starts from the Start-menu
#     entry's target (as Windows reads the shortcut); the folder holds the
#     zip's files and the uninstaller, with every notice; the uninstaller that
#     the system's list of programs names leaves no file and no registry key
#     of ours (the learner's own record under %APPDATA%\Tyvarel stays).
#
#   wine.sh ZIP ARTEFACT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
zip=$(realpath "$1")
artefacts=$(realpath -m "$2")
mkdir -p "$artefacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-wine.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

export WINEDEBUG=-all WINEARCH=win64
# No .NET or browser engine: their installers would ask on the first start.
# No menu builder: the installer's shortcuts stay inside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
folder="$work/用户/练习 Tyvarel"
mkdir -p "$folder"
unzip -q "$zip" -d "$work/unzipped"
cp -r "$work/unzipped"/*/. "$folder/"
[ -f "$folder/tyvarel.exe" ] || { echo "wine.sh: no tyvarel.exe in $zip" >&2; exit 1; }

# The steps to run (TYVAREL_WINE_STEPS, a comma list; all by default): data
# (a data file missing), music (the music missing), main (everything else).
# scripts/test runs each on a screen and a sound server of its own: under
# Wine a box at the start of a program that is not the first on its screen
# has now and then never shown, which a learner's one start does not meet.
want() { [[ ",${TYVAREL_WINE_STEPS:-data,music,main}," == *",$1,"* ]]; }

# A new Wine prefix ($work/prefix-$1), made ready and in use from now on.
new_prefix() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null || true; }
  export WINEPREFIX="$work/prefix-$1"
  wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
  wineserver -w
}

echo "== preparing the Wine prefix"
new_prefix 1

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

# Presses key $2 in the visible box titled $1 (the smaller window of that
# title). A box may get a new window once shown (its frame settled), so the
# box is looked up afresh on each of a few tries; a key that closes the box
# makes xdotool fail on its release (BadWindow), which counts as pressed.
press_in_box() {
  local id w h best area sent=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    best="" area=0
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      read -r _ _ w h < <(geometry "$id" 2>/dev/null) || continue
      if [ -z "$best" ] || [ $((w * h)) -lt "$area" ]; then best=$id area=$((w * h)); fi
    done
    # A box gone after a key was sent took it (it may close slowly).
    [ -z "$best" ] && [ -n "$sent" ] && return 0
    if [ -n "$best" ]; then
      sent=1
      xdotool windowfocus --sync "$best" 2>/dev/null || true
      xdotool key --window "$best" "$2" 2>/dev/null && return 0
      sleep 0.3
      xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$best" || return 0
    fi
    sleep 0.3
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

# The key sounds in the recording $1 (raw, s16le, stereo, 44100 Hz) compared
# with the wave $2 as tst_keysound does: each place that holds the file's
# frames 600-663 (past what a badly started sound loses) is a sound heard,
# and from there back, the first frame from which on it is the file's own
# tells how much of its start was lost. Prints the count and the lost
# milliseconds of each, comma-separated.
key_sounds() {
  sox "$2" -t raw -e signed -b 16 -c 1 -r 44100 "$work/wave.raw"
  awk -v mark=600 -v span=64 '
    function same(at, w, n,   i, d, e) {
      for (i = 0; i < n; i++) {
        d = left[at + i] - wave[w + i]; e = right[at + i] - wave[w + i]
        if (d > 1 || d < -1 || e > 1 || e < -1) return 0
      }
      return 1
    }
    FNR == NR { wave[waves++] = $1 + 0; next }
    { left[frames] = $1 + 0; right[frames] = $2 + 0; frames++ }
    END {
      heard = 0; missing = ""
      for (at = mark; at + span <= frames; at++) {
        if (!same(at, mark, span)) continue
        start = at - mark; from = mark
        while (from > 0 && same(start + from - 1, from - 1, 1)) from--
        missing = missing (heard ? "," : "") sprintf("%.1f", from * 1000 / 44100)
        heard++; at += span
      }
      print heard, missing
    }' <(od -An -v -td2 -w2 "$work/wave.raw") <(od -An -v -td2 -w4 "$1")
}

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
button1=(358 482) button2=(585 482) button4=(751 482) button6=(668 482) button_help=(833 482)

# Shortcuts, the registry and the clipboard as Windows reads them.
winquery="$work/winquery.exe"
x86_64-w64-mingw32-gcc -municode -O2 -o "$winquery" "$root/tests/e2e/winquery.c" -lole32 -luuid -lshell32

if want data; then
echo "== a data file missing"
broken="$work/缺文件"
cp -r "$folder" "$broken"
rm "$broken/wb.dat"
start_program "$broken"
if box=$(wait_window "失败" 90); then
  import -window root "$artefacts/wine-missing.png"
  [ -z "$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null)" ] ||
    fail "the main window opened with a data file missing"
  # Closed by its OK key, or else by its close box, as a learner may: what
  # counts here is that the program ends once the box is closed.
  if ! press_in_box "失败" Return; then
    echo "the box 失败 took no key: closed by its close box"
    wmctrl -i -c "$box" 2>/dev/null || fail "the box 失败 could not be closed"
  fi
  wait_exit 20
  [ "$status" != 0 ] && [ "$status" != timeout ] || fail "after the box: status $status"
else
  import -window root "$artefacts/wine-missing.png"
  cp "$work/program.log" "$artefacts/wine-missing.log"
  alive=ended
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && alive=running
  fail "no box 失败 with wb.dat missing (the program: $alive; windows: $(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' '))"
fi

fi

if want music; then
echo "== the music missing: its box, and the first key sounds whole"
# A learner's folder without the two music files: the music's box names the
# file as Windows writes paths, and the key sounds are recorded alone.
quiet="$work/无音乐"
cp -r "$folder" "$quiet"
rm "$quiet/Test0.mp3" "$quiet/Test1.mp3"
# Starts the program without its music; returns 0 once its box stands
# beside the main window ($main), 1 when the window does not open, 2 when
# no box has come within 30 s. The box has the window's title; the music is
# opened once the sound output is ready, which may take some seconds.
start_quiet() {
  start_program "$quiet"
  main=$(wait_window "Tyvarel 2017" 90 "失败") || return 1
  for _ in $(seq 300); do
    [ "$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | wc -l)" -ge 2 ] && return 0
    sleep 0.1
  done
  return 2
}
started=0
start_quiet || started=$?
if [ "$started" != 1 ]; then
  sleep 1
  for id in $(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null); do
    read -r _ _ w h < <(geometry "$id")
    [ $((w * h)) -ge $((961 * 520)) ] && main=$id
  done
  # The box's text through the clipboard (Ctrl+C in a message box copies it).
  if [ "$(xdotool search --onlyvisible --name '^Tyvarel 2017$' 2>/dev/null | wc -l)" -ge 2 ] &&
     press_in_box "Tyvarel 2017" ctrl+c; then
    sleep 0.5
    text=$(wine "$winquery" clip 2>/dev/null | tr -d '\r' || true)
    if [ -z "$text" ]; then
      press_in_box "Tyvarel 2017" ctrl+c || true
      sleep 1
      text=$(wine "$winquery" clip 2>/dev/null | tr -d '\r' || true)
    fi
    echo "the music's box: $(grep -m1 'Test' <<<"$text" || true)"
    grep -qF '\无音乐\Test' <<<"$text" ||
      fail "the music's box names no Windows path: $(tr '\n' ' ' <<<"$text")"
    press_in_box "Tyvarel 2017" Return || fail "the music's box took no key"
    sleep 0.5
  else
    import -window root "$artefacts/wine-nomusic.png"
    cp "$work/program.log" "$artefacts/wine-nomusic.log"
    fail "no box for the missing music (windows: $(xdotool search --onlyvisible --name 'Tyvarel' 2>/dev/null | tr '\n' ' '))"
  fi
  # 一级简码, a letter and its space every 0.35 s: each hit plays the key
  # sound alone, on a stream that has played nothing for a while.
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  click "$main" $(mode_item 5)
  click "$main" $(time_item 0)
  click "$main" "${button1[@]}"
  sleep 1.5
  parec -d rec.monitor --raw --format=s16le --channels=2 --rate=44100 --latency-msec=10 \
    >"$work/keys.raw" 2>/dev/null &
  recorder=$!
  sleep 0.5
  for letter in a b c d e f g h i j k l m n o p q r s t u v w x y; do
    xdotool key "$letter" space
    sleep 0.35
  done
  sleep 0.5
  kill "$recorder" 2>/dev/null || true
  wait "$recorder" 2>/dev/null || true
  click "$main" "${button2[@]}"
  read -r heard missing < <(key_sounds "$work/keys.raw" "$quiet/abc.wav")
  echo "key sounds heard: $heard; the first milliseconds missing of each: ${missing:-none}"
  [ "$heard" -ge 4 ] || fail "only $heard key sounds heard of at least 4 hits"
  awk -v m="$missing" 'BEGIN {n = split(m, a, ","); for (i = 1; i <= n; i++) if (a[i] + 0 > 0) exit 1}' ||
    fail "key sounds not whole: the first ms missing of each: $missing"
  click "$main" "${button4[@]}"
  wait_exit 20
else
  fail "the window did not open without the music"
fi

fi

if want main; then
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
MAX_BACK_MS=2000 "$root/tests/e2e/soundback.sh" 1000 3000 ||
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

echo "== the run kept, and 练习记录 from the help menu"
# The record of the runs is the SQLite file in the learner's %APPDATA%\Tyvarel;
# one more run of 一级简码 with its codes typed is there once it has ended,
# and the help menu's last item opens the window that reads it.
record=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tyvarel/progress.sqlite' | head -n1)
runs_before=0
[ -n "$record" ] && runs_before=$(sqlite3 -readonly "$record" 'SELECT count(*) FROM run' 2>/dev/null || echo 0)
run_mode 5 "$keys" "$work/summary-recorded.png"
sleep 1
record=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tyvarel/progress.sqlite' | head -n1)
if [ -z "$record" ]; then
  fail "no record of the runs under %APPDATA%\\Tyvarel"
else
  read -r runs last_mode last_hits < <(sqlite3 -readonly -separator ' ' "$record" \
    'SELECT (SELECT count(*) FROM run), mode, hits FROM run ORDER BY id DESC LIMIT 1' 2>&1)
  echo "record: $runs runs (before: $runs_before), the last of mode $last_mode with $last_hits hits"
  [ "$runs" = $((runs_before + 1)) ] && [ "$last_mode" = 5 ] && [ "${last_hits:-0}" -gt 0 ] ||
    fail "the run of 一级简码 is not in the record"
fi
# The menu's last item by the keyboard; Wine's popup may miss the first
# Return, so it is pressed again (and Space, which activates as well).
xdotool windowfocus --sync "$main" 2>/dev/null || true
click "$main" "${button_help[@]}"
sleep 0.8
xdotool key Up
record_window=""
for key in Return Return space; do
  sleep 0.5
  xdotool key "$key"
  record_window=$(wait_window "练习记录" 4) && break
done
if [ -n "$record_window" ] || record_window=$(wait_window "练习记录" 10); then
  sleep 1
  import -window root "$artefacts/wine-record.png"
  xdotool windowclose "$record_window" 2>/dev/null || true
  sleep 0.5
else
  import -window root "$artefacts/wine-record.png"
  fail "练习记录 did not open from the help menu"
fi

echo "== a shrink by the manager is put back"
xdotool windowsize "$main" 700 400
sleep 2
read -r _ _ w h < <(geometry "$main")
import -window root "$artefacts/wine-shrunk.png"
[ "$w x $h" = "961 x 520" ] || fail "after a shrink to 700 x 400: client area $w x $h, not 961 x 520"

echo "== the About box keeps its size"
xdotool windowfocus --sync "$main" 2>/dev/null || true
click "$main" 833 482
sleep 1
xdotool key Down Down Return
if about=$(wait_window "关于..." 20); then
  sleep 1
  read -r _ _ aw ah < <(geometry "$about")
  xdotool windowsize "$about" 600 500
  sleep 1
  wmctrl -i -r "$about" -b add,maximized_vert,maximized_horz
  sleep 1.5
  import -window root "$artefacts/wine-about.png"
  read -r _ _ w h < <(geometry "$about")
  [ "$w x $h" = "$aw x $ah" ] || fail "the About box went from $aw x $ah to $w x $h"
  press_in_box "关于..." Return || fail "the About box took no key"
  sleep 1
else
  fail "the help menu's 关于软件说明 opened no About box"
fi

echo "== 退出 ends the program"
click "$main" "${button4[@]}"
wait_exit 20
[ "$status" = 0 ] || fail "退出: status $status"

echo "== the installer"
# No program of the steps above may stay: the rounds wait for Wine's end.
if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
pid=""
wineserver -k 2>/dev/null || true
setup="${zip%.zip}-setup.exe"
[ -f "$setup" ] || { echo "wine.sh: no installer beside $zip" >&2; exit 1; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tyvarel'
# What of ours the prefix holds: files and folders, and registry lines that
# name us (keys and values, without Wine's time stamps), one a line. The
# learner's record under %APPDATA%\Tyvarel is theirs, not the installer's.
ours() {
  timeout 120 wineserver -w || echo "wine.sh: a Wine process did not end" >&2
  {
    (cd "$WINEPREFIX/drive_c" && find . -ipath '*tyvarel*' ! -ipath '*/AppData/Roaming/Tyvarel*')
    grep -ih 'tyvarel' "$WINEPREFIX"/*.reg | sed 's/\] [0-9]*$/]/' || true
  } | sort
}
# One installation: mode $1 (AllUsers, CurrentUser), hive $2 of its list
# entry, folder $3 (empty: the mode's default) that it must land in ($4, a
# Unix path).
install_round() {
  local mode=$1 hive=$2 dir=$3 expect=$4 before lnk target workdir quiet_uninstall exe args
  echo "-- for $mode${dir:+ into $dir}"
  before=$(ours)
  if [ -n "$dir" ]; then
    wine "$setup" /S "/$mode" "/D=$dir" >"$work/setup.log" 2>&1 || fail "$mode: the installer failed"
  else
    wine "$setup" /S "/$mode" >"$work/setup.log" 2>&1 || fail "$mode: the installer failed"
  fi
  wineserver -w
  [ -f "$expect/tyvarel.exe" ] && [ -f "$expect/Uninstall.exe" ] || {
    fail "$mode: no tyvarel.exe and Uninstall.exe in $expect"
    return
  }
  [ "$(cd "$expect" && find . -type f ! -name Uninstall.exe | sort)" = "$(cd "$folder" && find . -type f | sort)" ] ||
    fail "$mode: the installed folder does not hold the zip's files"
  "$root/tests/packaging/windowslicenses.sh" "$expect" >/dev/null || fail "$mode: a program file has no notice"
  lnk=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Tyvarel/Tyvarel.lnk' | head -n1)
  if [ -z "$lnk" ]; then
    fail "$mode: no Start-menu entry Tyvarel"
  else
    { read -r target; read -r workdir; } < <(wine "$winquery" lnk "$(winepath -w "$lnk")" | tr -d '\r')
    echo "Start-menu entry: $target (in $workdir)"
    if [ ! -f "$(winepath -u "$target" 2>/dev/null)" ]; then
      fail "$mode: the Start-menu entry's target $target is not there"
    else
      pid=""
      (cd "$(winepath -u "$workdir")" && exec wine "$target") >"$work/program.log" 2>&1 &
      pid=$!
      if main=$(wait_window "Tyvarel 2017" 90 "失败"); then
        sleep 1
        click "$main" "${button4[@]}"
        wait_exit 20
        [ "$status" = 0 ] || fail "$mode: 退出 after a start from the Start menu: status $status"
        [ "$status" != timeout ] || { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; }
      else
        fail "$mode: no window from the Start-menu entry's target"
      fi
    fi
  fi
  if quiet_uninstall=$(wine "$winquery" reg "$hive" "$uninstall_key" QuietUninstallString | tr -d '\r'); then
    exe=${quiet_uninstall#\"}
    exe=${exe%%\"*}
    args=${quiet_uninstall##*\" }
    # shellcheck disable=SC2086
    wine "$exe" $args >"$work/uninstall.log" 2>&1 || fail "$mode: the uninstaller failed"
    # It goes on from a copy of itself in the temporary folder.
    wineserver -w
  else
    fail "$mode: no uninstaller in the system's list of programs ($hive)"
  fi
  [ ! -e "$expect" ] || fail "$mode: $expect is still there: $(cd "$expect" && find . | head -n 5 | tr '\n' ' ')"
  local left
  left=$(comm -13 <(echo "$before") <(ours))
  [ -z "$left" ] || fail "$mode: left behind: $(tr '\n' ' ' <<<"$left")"
}
install_round AllUsers HKLM 'C:\练习软件\Tyvarel' "$WINEPREFIX/drive_c/练习软件/Tyvarel"
user_programs=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/Programs
install_round CurrentUser HKCU "" "$user_programs/Tyvarel"

fi

if [ "$failures" -gt 0 ]; then
  echo "wine.sh: $failures failed" >&2
  exit 1
fi
echo "wine.sh: all passed"
