#!/usr/bin/env bash
# The real window under Xvfb, measured:
#  1. CPU used by the window probe idling in its input loop (plain, and
#     flashing its cursor the way the paint screen does), over N seconds;
#  2. the delay from a pointer move (xdotool mousemove) to the present of
#     the frame that shows the cursor there, from the backend's present log
#     (KORVEL_PRESENT_LOG).
# Prints numbers only; nothing is asserted.
# Usage: bench/window_bench.sh [WINDOW_PROBE] [SECONDS]
#   WINDOW_PROBE defaults to build/tests/window/window_probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe=$(realpath "${1:-$root/build/tests/window/window_probe}")
seconds=${2:-10}
moves=20

for tool in Xvfb xdotool timeout awk; do
  command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 2; }
done
[ -x "$probe" ] || { echo "no probe at $probe (build the tests first)" >&2; exit 2; }

work=$(mktemp -d)
xvfbPid=""
probePid=""
stop_probe() {
  if [ -n "$probePid" ]; then
    kill "$probePid" 2> /dev/null || true
    wait "$probePid" 2> /dev/null || true
  fi
  probePid=""
}
cleanup() {
  stop_probe
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfbPid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"

# Starts the probe (arguments: its own), waits for it to draw.
start_probe() {
  (cd "$work" && exec timeout 300 "$probe" "$@" > "$work/out" 2>&1) &
  probePid=$!
  for ((i = 0; i < 200; i++)); do
    grep -qx ready "$work/out" 2> /dev/null && break
    sleep 0.05
  done
  grep -qx ready "$work/out" || { echo "the probe did not start" >&2; cat "$work/out" >&2; exit 1; }
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^PROBE$' | head -n1)
  # The process that runs the loop (timeout's child).
  loopPid=$(pgrep -P "$probePid" -f "$probe" | head -n1 || true)
  [ -n "$loopPid" ] || loopPid=$(pgrep -n -f "$probe")
}

# CPU seconds of all threads of a process, from /proc (clock ticks).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Nanoseconds on the CPU of all threads, from the scheduler.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'; }

measure_idle() {
  local label=$1
  shift
  start_probe "$@"
  sleep 1
  local ticksBefore nsBefore ticksAfter nsAfter hz
  hz=$(getconf CLK_TCK)
  ticksBefore=$(cpu_ticks "$loopPid")
  nsBefore=$(cpu_ns "$loopPid")
  sleep "$seconds"
  ticksAfter=$(cpu_ticks "$loopPid")
  nsAfter=$(cpu_ns "$loopPid")
  awk -v l="$label" -v s="$seconds" -v t=$((ticksAfter - ticksBefore)) -v hz="$hz" \
    -v ns=$((nsAfter - nsBefore)) \
    'BEGIN { printf "idle CPU, %s, %d s: %.2f %% of one core (scheduler), %.2f %% (utime+stime ticks)\n",
             l, s, ns / (s * 1e7), t * 100 / (s * hz) }'
  stop_probe
}

measure_idle "input loop" 
measure_idle "input loop flashing a cursor" --cursor

# Latency: moves across the picture, each well after the last.
log="$work/present.log"
KORVEL_PRESENT_LOG="$log" start_probe --cursor
eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
: > "$work/moves"
for ((m = 0; m < moves; m++)); do
  x=$((WIDTH / 4 + (m % 2) * WIDTH / 2 + m * 7))
  y=$((HEIGHT / 3 + (m % 3) * HEIGHT / 6))
  echo "$(($(date +%s%N) / 1000))" >> "$work/moves"
  timeout 10 xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.25
done
stop_probe
# For each move: the first motion event after it, then the first present
# of a frame drawn after that event (a later screen version).
awk '
  FNR == NR { move[++n] = $1; next }
  $1 == "motion" { mt[++k] = $2; mv[k] = $5 }
  $1 == "present" { pt[++q] = $2; pv[q] = $3; pd[q] = $5 }
  $1 == "renderer" { renderer = $2 " renderer, window " $3 }
  END {
    for (i = 1; i <= n; i++) {
      m = 0
      for (j = 1; j <= k; j++) if (mt[j] >= move[i]) { m = j; break }
      if (!m) continue
      for (j = 1; j <= q; j++) if (pt[j] > mt[m] && pv[j] > mv[m]) {
        total[++c] = (pt[j] - move[i]) / 1000; inner[c] = (pt[j] - mt[m]) / 1000; cost[c] = pd[j] / 1000; break
      }
    }
    if (!c) { print "latency: no presents measured"; exit 1 }
    for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) {
      if (total[j] < total[i]) { t = total[i]; total[i] = total[j]; total[j] = t }
      if (inner[j] < inner[i]) { t = inner[i]; inner[i] = inner[j]; inner[j] = t }
      if (cost[j] < cost[i]) { t = cost[i]; cost[i] = cost[j]; cost[j] = t }
    }
    printf "pointer move to present, %d moves: median %.1f ms, max %.1f ms (xdotool start-up included)\n",
           c, total[int((c + 1) / 2)], total[c]
    printf "motion event to present:            median %.1f ms, max %.1f ms\n", inner[int((c + 1) / 2)], inner[c]
    printf "the present itself (%s):  median %.1f ms, max %.1f ms\n", renderer, cost[int((c + 1) / 2)], cost[c]
  }' "$work/moves" "$log"
