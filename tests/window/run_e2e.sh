#!/usr/bin/env bash
# The real window end to end: the probe runs in an SDL window on a private
# Xvfb display, gets a click and a key through xdotool, and screenshots of the
# window must show exactly the pixels a scripted headless run of the same
# steps dumps. Then the window is resized and clicked again (letterbox and
# pointer mapping at another scale).
# Usage: run_e2e.sh WINDOW_PROBE SCREENSHOT_COMPARE
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

probe=$(realpath "$1")
compare=$(realpath "$2")

for tool in Xvfb xdotool import timeout; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfbPid=""
probePid=""
cleanup() {
  [ -n "$probePid" ] && kill "$probePid" 2> /dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [ -f "$work/window/out" ] && sed 's/^/  probe: /' "$work/window/out"
  exit 1
}

# Waits up to $2 seconds for the line $1 in the probe's output.
wait_for_line() {
  local line=$1 seconds=$2 i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -qx "$line" "$work/window/out" 2> /dev/null && return 0
    kill -0 "$probePid" 2> /dev/null || fail "the probe ended while waiting for '$line'"
    sleep 0.05
  done
  fail "no '$line' from the probe within $seconds s"
}

# Where the centre of picture pixel $1 lies along a window side: the picture
# is the largest centred 4:3 rectangle (rect position $2, size $3, $4 pixels).
to_window() { echo $(($2 + (2 * $1 + 1) * $3 / (2 * $4))); }

# Sets rx ry rw rh for the window's current size.
picture_rect() {
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  if ((WIDTH * 3 >= HEIGHT * 4)); then
    rh=$HEIGHT rw=$((HEIGHT * 4 / 3))
  else
    rw=$WIDTH rh=$((WIDTH * 3 / 4))
  fi
  rx=$(((WIDTH - rw) / 2)) ry=$(((HEIGHT - rh) / 2))
}

click_at() {
  picture_rect
  local wx wy
  wx=$(to_window "$1" "$rx" "$rw" 320)
  wy=$(to_window "$2" "$ry" "$rh" 200)
  timeout 10 xdotool mousemove --window "$window" "$wx" "$wy"
  sleep 0.1
  timeout 10 xdotool click 1
  wait_for_line "click $1 $2" 10
}

# Screenshots until one matches the dump $1 (the window presents within a
# frame or so; the loop only allows for a slow machine).
expect_window_shows() {
  local i
  for ((i = 0; i < 25; i++)); do
    if timeout 20 import -window "$window" "$work/shot.png" 2> /dev/null &&
      "$compare" "$work/shot.png" "$1" > "$work/compare.txt"; then
      cat "$work/compare.txt"
      return 0
    fi
    sleep 0.2
  done
  cat "$work/compare.txt" 2> /dev/null || true
  cp "$work/shot.png" "${KORVEL_E2E_KEEP:-/dev/null}" 2> /dev/null || true
  fail "the window does not show $(basename "$1")"
}

# 1. The headless run of the same steps.
mkdir -p "$work/headless" "$work/window"
cat > "$work/headless/steps.txt" << 'EOF'
click left 100 60
key a
hold 16
dump step1
click left 200 150
hold 16
end
EOF
status=0
(cd "$work/headless" && KORVEL_VIDEO=headless KORVEL_SCRIPT=steps.txt KORVEL_DUMP=final \
  timeout 30 "$probe" > out 2>&1) || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || { cat "$work/headless/out"; fail "headless run exit $status"; }
[ -f "$work/headless/step1.png" ] && [ -f "$work/headless/final.png" ] || fail "no headless dumps"

# 2. A private X display (Xvfb picks a free number and tells it when ready).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfbPid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfbPid" 2> /dev/null || { echo "skipped: Xvfb did not start"; exit 77; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start in time"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

# 3. The probe in the window.
(cd "$work/window" && KORVEL_VIDEO=window exec timeout 90 "$probe" > out 2>&1) &
probePid=$!
wait_for_line ready 20
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^PROBE$' | head -n1)
[ -n "$window" ] || fail "no probe window"
timeout 10 xdotool windowfocus --sync "$window" || true

click_at 100 60
timeout 10 xdotool key a
wait_for_line "key 97" 10
expect_window_shows "$work/headless/step1.png"

# 4. Another size: bars left and right, other scale factors.
timeout 10 xdotool windowsize --sync "$window" 1000 600 || timeout 10 xdotool windowsize "$window" 1000 600
sleep 0.3
click_at 200 150
expect_window_shows "$work/headless/final.png"

# 5. Esc ends the probe by itself.
timeout 10 xdotool key Escape
for ((i = 0; i < 100; i++)); do
  kill -0 "$probePid" 2> /dev/null || break
  sleep 0.05
done
status=0
wait "$probePid" || status=$?
probePid=""
[ "$status" -eq 0 ] || fail "the probe's exit status is $status"
echo "window_e2e: passed"
