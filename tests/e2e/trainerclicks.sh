# Sourced by scripts that drive the real trainer by X input (inside
# xsession.sh): its main window, and clicks into its client area.

# The main window of the trainer with process id $1, once it is on screen
# (waits up to ten seconds); empty when none came.
trainer_window() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$1" --name '^Tyvarel' 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

# A click at x $2, y $3 of window $1's client area (xdotool's geometry is off
# by the frame for a reparented window).
click_client() {
  local cx cy
  cx=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  cy=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove --sync $((cx + $2)) $((cy + $3))
  sleep 0.05  # the window sees the pointer arrive before the press
  xdotool click 1
}
