#!/usr/bin/env bash
# The built program itself on a real X screen (run inside xsession.sh):
#   - it opens its window "Tyvarel 2017", centred, and the window manager's
#     close ends it with status 0;
#   - with no sound server and no audio device it opens the same way,
#     silently, and says so in one line on stderr, nothing else, in English
#     also under a Chinese locale (where libc's own messages are Chinese);
#   - with a data file missing it shows "打开字库失败！" in a box titled "失败",
#     and ends once the box is closed, without opening its window;
#   - with a music file that holds no sound it opens its window and shows
#     no box, also while the music loop tries it again every second;
#   - closing its main window ends it at once, with an About box, a prompt
#     or the help menu open;
#   - SIGTERM ends it;
#   - installed by `cmake --install`, it starts from the link in bin/.
#
#   realprogram.sh PROGRAM ARTEFACT_DIR [BUILD_DIR]
# With BUILD_DIR, the installed copy is checked as well. The data files are
# those the data tool listed in $TYVAREL_DATA_LIST.
set -euo pipefail
program=$1
artefacts=$2
build=${3:-}
mapfile -t data_files < "${TYVAREL_DATA_LIST:?names the list of data files that the data tool wrote}"
[ "${#data_files[@]}" -gt 0 ] || { echo "FAIL: $TYVAREL_DATA_LIST names no data file" >&2; exit 1; }
mkdir -p "$artefacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/tyvarel-prog.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The visible windows of process $pid whose title is exactly $1.
windows_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
  return 0
}

# Polls (every 50 ms, up to $2 seconds) for a visible window titled exactly $1
# that belongs to process $pid; prints its id.
wait_window() {
  local name=$1 seconds=${2:-15} id
  for _ in $(seq $((seconds * 20))); do
    id=$(windows_named "$name" | head -n1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# How many windows of process $pid are visible (titled or not: menus too).
visible_count() {
  xdotool search --onlyvisible --pid "$pid" . 2>/dev/null | wc -l
}

# Polls (every 50 ms, up to $2 seconds) until the shell command $1 succeeds.
wait_until() {
  local seconds=${2:-10}
  for _ in $(seq $((seconds * 20))); do
    eval "$1" && return 0
    sleep 0.05
  done
  return 1
}

# Whether window $1 is framed by the window manager and mapped.
framed() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' &&
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

# Waits up to $1 seconds for the program to end; sets $status (or "timeout").
wait_exit() {
  local seconds=$1
  status=timeout
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      pid=""
      return 0
    fi
    sleep 0.05
  done
}

# Starts the program, checks its main window, closes it by the window manager.
open_and_close() {
  local label=$1
  shift
  "$@" >"$work/$label.log" 2>&1 &
  pid=$!
  local id
  if ! id=$(wait_window "Tyvarel 2017" 20); then
    fail "$label: no main window"; cat "$work/$label.log" >&2; return
  fi
  wait_until "framed $id" 10 || fail "$label: the main window is not framed"
  import -window root "$artefacts/program-$label.png"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [ "$WIDTH" = 961 ] && [ "$HEIGHT" = 520 ] || fail "$label: client area ${WIDTH}x$HEIGHT"
  local screen_w screen_h
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  # Centred on the screen, give or take the window manager's frame.
  local dx=$(( (X + WIDTH / 2) - screen_w / 2 )) dy=$(( (Y + HEIGHT / 2) - screen_h / 2 ))
  [ "${dx#-}" -le 45 ] && [ "${dy#-}" -le 45 ] || fail "$label: not centred (off by $dx,$dy)"
  # Nothing but the main window: no error box (the music opened).
  local all
  all=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | while read -r w; do
          [ -n "$(xdotool getwindowname "$w")" ] && echo "$w"; done | wc -l)
  [ "$all" = 1 ] || fail "$label: $all titled windows open"
  xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  wait_exit 10
  [ "$status" = 0 ] || fail "$label: ended with status $status"
}

# A private copy of the program folder, so that files can be taken away.
copy_program() {
  local dir=$1 folder
  folder=$(dirname "$program")
  mkdir -p "$dir"
  cp "$program" "$dir/"
  for f in "${data_files[@]}" Test1.mp3 Test0.mp3 abc.wav; do
    cp "$folder/$f" "$dir/"
  done
}

echo "# the program opens and closes"
open_and_close built "$program"

# What the program printed: nothing, or the one line that says why it is silent.
said_only_silence() {  # LOG LINES(0|1|0-1)
  local lines
  lines=$(grep -c . "$1" || true)
  case $2 in 0-1) [ "$lines" -le 1 ] ;; *) [ "$lines" = "$2" ] ;; esac ||
    { fail "$1: $lines lines on stderr"; cat "$1" >&2; }
  [ "$lines" = 0 ] || grep -q '^tyvarel: no sound output: .' "$1" ||
    { fail "$1: not the silence line"; cat "$1" >&2; }
}
said_only_silence "$work/built.log" 0-1  # a sound device may play, or none is there

echo "# no sound server, no audio device, a Chinese locale"
: >"$work/no-alsa.conf"  # an ALSA with no default device
mkdir "$work/locales"
localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" ||
  fail "no Chinese locale made (the packages locales and libc-l10n)"
open_and_close silent env PULSE_SERVER=unix:/nonexistent/native \
  ALSA_CONFIG_PATH="$work/no-alsa.conf" LOCPATH="$work/locales" LC_ALL=zh_CN.UTF-8 "$program"
said_only_silence "$work/silent.log" 1
# One language in the line: every reason in English, none in the locale's words.
if LC_ALL=C grep -q $'[\x80-\xff]' "$work/silent.log"; then
  fail "the no-sound line is not all in English: $(cat "$work/silent.log")"
fi

# Closing the main window ends the program at once, whatever else is open:
# an About box (shown, or hidden by its button), a prompt, the help menu;
# by Button4, the close box, Alt+F4 or the window manager's close.
#   close_with LABEL SETUP CLOSE
# The client area's screen position (xdotool's geometry is off by the frame
# for a reparented window): sets CX and CY.
client_origin() {
  CX=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  CY=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
}
click_client() {  # window id, x, y within its client area
  client_origin "$1"
  xdotool mousemove --sync $((CX + $2)) $((CY + $3))
  sleep 0.05  # the window sees the pointer arrive before the press
  xdotool click 1
}
close_with() {
  local label=$1 setup=$2 how=$3 id box
  "$program" >"$work/close-$label.log" 2>&1 &
  pid=$!
  if ! id=$(wait_window "Tyvarel 2017" 20); then fail "$label: no main window"; return; fi
  wait_until "framed $id" 10 || fail "$label: the main window is not framed"
  xdotool windowactivate --sync "$id"
  local before
  before=$(visible_count)
  case $setup in
    about|about-hidden)
      click_client "$id" 833 482          # Button5
      wait_until '[ "$(visible_count)" -gt "$before" ]' 5 || fail "$label: no help menu"
      xdotool key Down Down Return        # "关于软件说明"
      box=$(wait_window "关于..." 5 || wait_window "关于... — Tyvarel 2017" 1) ||
        { fail "$label: no About box"; }
      if [ "$setup" = about-hidden ] && [ -n "${box:-}" ]; then
        xdotool windowactivate --sync "$box" key Return
        for _ in $(seq 60); do
          [ -z "$(xdotool search --onlyvisible --pid "$pid" --name '^关于' 2>/dev/null)" ] && break
          sleep 0.05
        done
      fi ;;
    prompt)
      click_client "$id" 358 485          # Button1 with nothing selected
      wait_window "提示" 5 >/dev/null || wait_window "提示 — Tyvarel 2017" 1 >/dev/null ||
        fail "$label: no prompt" ;;
    menu)
      click_client "$id" 833 482
      wait_until '[ "$(visible_count)" -gt "$before" ]' 5 || fail "$label: no help menu" ;;
  esac
  [ "$setup" = menu ] || xdotool windowactivate --sync "$id"
  case $how in
    button4) click_client "$id" 751 482 ;;
    closebox)
      client_origin "$id"
      local right top
      read -r _ right top _ < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
      xdotool mousemove --sync $((CX + 961 + right - 10)) $((CY - top / 2))
      sleep 0.05
      xdotool click 1 ;;
    altf4) xdotool key --clearmodifiers alt+F4 ;;
    wm) wmctrl -i -c "$id" ;;
  esac
  wait_exit 3
  if [ "$status" = timeout ]; then
    import -window root "$artefacts/program-close-$label.png"
    kill -KILL "$pid"; wait_exit 5
    fail "$label: the program lives on after its main window was closed"
  elif [ "$status" != 0 ]; then
    fail "$label: ended with status $status"
  fi
}
echo "# closing ends the program, whatever is open"
close_with about-wm about wm
close_with about-button4 about button4
close_with about-hidden-altf4 about-hidden altf4
close_with prompt-button4 prompt button4
close_with prompt-closebox prompt closebox
close_with menu-wm menu wm

# The session's end: SIGTERM must end the program (SDL is asked not to put
# its own signal handlers in place).
echo "# SIGTERM"
"$program" >"$work/sigterm.log" 2>&1 &
pid=$!
if wait_window "Tyvarel 2017" 20 >/dev/null; then
  kill -TERM "$pid"
  wait_exit 5
  if [ "$status" = timeout ]; then
    kill -KILL "$pid"; wait_exit 5
    fail "SIGTERM does not end the program"
  fi
else
  fail "SIGTERM: no main window"
fi

# Titled windows of process $pid (the main window, and any box).
titled_count() {
  xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | while read -r w; do
    [ -n "$(xdotool getwindowname "$w")" ] && echo "$w"; done | wc -l
}
echo "# a music file with no sound in it"
copy_program "$work/no-sound"
printf 'this is not music\n' >"$work/no-sound/Test1.mp3"
"$work/no-sound/$(basename "$program")" >"$work/no-sound.log" 2>&1 &
pid=$!
if id=$(wait_window "Tyvarel 2017" 20); then
  sleep 3.5  # the loop's ticks try the file again, three times
  [ "$(titled_count)" = 1 ] || fail "no sound in the music: $(titled_count) titled windows open"
  import -window root "$artefacts/program-music-no-sound.png"
  xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
  wait_exit 10
  [ "$status" = 0 ] || fail "no sound in the music: ended with status $status"
else
  fail "no sound in the music: no main window"
fi
said_only_silence "$work/no-sound.log" 0-1

# The failure box's title: "失败", or with the application's display name that
# Qt may append to the titles of the program's other windows.
known_title="失败 — Tyvarel 2017"
for missing in "${data_files[@]}"; do
  echo "# $missing missing"
  copy_program "$work/$missing"
  rm "$work/$missing/$missing"
  "$work/$missing/$(basename "$program")" >"$work/missing.log" 2>&1 &
  pid=$!
  box=""
  for _ in $(seq 300); do
    box=$(windows_named "失败" | head -n1)
    [ -z "$box" ] && box=$(windows_named "$known_title" | head -n1)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$box" ]; then
    fail "$missing missing: no failure box"
    continue
  fi
  wait_until "framed $box" 10 || fail "$missing missing: the failure box is not framed"
  title=$(xdotool getwindowname "$box")
  [ "$title" = "失败" ] || [ "$title" = "$known_title" ] || fail "$missing missing: box titled $title"
  [ "$missing" = "${data_files[0]}" ] && import -window root "$artefacts/program-data-missing.png"
  [ -z "$(windows_named "Tyvarel 2017")" ] || fail "$missing missing: the main window opened"
  xdotool windowactivate --sync "$box" key Return
  wait_exit 10
  [ "$status" = 1 ] || fail "$missing missing: ended with status $status"
done

if [ -n "$build" ]; then
  echo "# installed"
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
  [ -L "$work/prefix/bin/tyvarel" ] || fail "bin/tyvarel is not a link"
  for f in tyvarel "${data_files[@]}" Test1.mp3 Test0.mp3 abc.wav qtbase_zh_CN.qm \
           标准键盘键位图.jpg 数字键盘指法图.jpg 五笔字根表86版.jpg 五笔字型简述.doc; do
    [ -f "$work/prefix/lib/tyvarel/$f" ] || fail "installed: lib/tyvarel/$f missing"
  done
  open_and_close installed "$work/prefix/bin/tyvarel"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all passed"
