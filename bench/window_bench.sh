#!/usr/bin/env bash
# KORVEL itself in the real window under Xvfb, measured:
#  1. CPU of the whole process (every thread) while it waits on the title
#     screen, the menu bar and the paint screen, the pointer still;
#  2. pointer move -> the present of the frame that shows it, for moves at
#     random gaps between 20 ms and 1.5 s (fixed seed), from the backend's
#     present trace (KORVEL_PRESENT_LOG): median, 90th percentile, maximum,
#     for all moves and for the moves after a pause of half a second or more;
#  3. CPU of the whole process while the pointer moves continually (every
#     10 ms), with the presents it made and what they cost.
# The moves go through one xdotool reading commands from a pipe, each stamped
# just before it is written, so no process start-up is in the times.
# Prints numbers only; nothing is asserted.
# Usage: bench/window_bench.sh [SUITE_DIR] [SECONDS] [MOVES]
#   SUITE_DIR defaults to build/suite; SECONDS (10) per CPU measurement;
#   MOVES (40) pointer moves for the latency.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/private_xvfb.sh"
suite=$(realpath "${1:-$root/build/suite}")
seconds=${2:-10}
moves=${3:-40}

for tool in Xvfb xdotool timeout awk; do
  command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 2; }
done
[ -x "$suite/korvel" ] || { echo "no korvel in $suite (build first)" >&2; exit 2; }

work=$(mktemp -d)
xvfbPid=""
korvelPid=""
moverPid=""
cleanup() {
  [ -n "$moverPid" ] && kill "$moverPid" 2> /dev/null || true
  [ -n "$korvelPid" ] && kill "$korvelPid" 2> /dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb

# KORVEL runs from a directory like its own: the data files and the binary.
mkdir "$work/suite"
for f in "$suite"/*; do ln -s "$f" "$work/suite/"; done
log="$work/present.log"
(cd "$work/suite" && KORVEL_PRESENT_LOG="$log" exec timeout 600 ./korvel > "$work/out" 2>&1) &
korvelPid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^KORVEL$' | head -n1)
[ -n "$window" ] || { echo "no KORVEL window" >&2; cat "$work/out" >&2; exit 1; }
timeout 10 xdotool windowfocus --sync "$window" || true
# The process that runs KORVEL (timeout's child).
pid=$(pgrep -P "$korvelPid" korvel | head -n1 || true)
[ -n "$pid" ] || { echo "no KORVEL process" >&2; exit 1; }

# One xdotool for every move from here on.
mkfifo "$work/moves.fifo"
xdotool - < "$work/moves.fifo" &
moverPid=$!
exec 4> "$work/moves.fifo"

eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
if ((WIDTH * 3 >= HEIGHT * 4)); then rh=$HEIGHT rw=$((HEIGHT * 4 / 3)); else rw=$WIDTH rh=$((WIDTH * 3 / 4)); fi
rx=$(((WIDTH - rw) / 2)) ry=$(((HEIGHT - rh) / 2))
# Moves the pointer to the centre of picture pixel X Y; prints when (µs).
move_to() {
  local wx=$((rx + (2 * $1 + 1) * rw / 640)) wy=$((ry + (2 * $2 + 1) * rh / 400)) now
  now=${EPOCHREALTIME/./}
  echo "mousemove --window $window $wx $wy" >&4
  echo "$now"
}

# CPU time of the whole process in clock ticks (utime + stime: every thread,
# those that ended too), and in nanoseconds from the scheduler (the threads
# still there at the end only; finer for the idle figures).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# Prints the CPU share over the next $seconds seconds while "$@" runs.
measure_cpu() {
  local label=$1 ns0 t0 x0 ns1 t1 x1
  shift
  ns0=$(cpu_ns "$pid") t0=$(cpu_ticks "$pid") x0=$(cpu_ns "$xvfbPid")
  "$@"
  ns1=$(cpu_ns "$pid") t1=$(cpu_ticks "$pid") x1=$(cpu_ns "$xvfbPid")
  awk -v l="$label" -v s="$seconds" -v ns=$((ns1 - ns0)) -v t=$((t1 - t0)) -v hz="$hz" -v x=$((x1 - x0)) \
    'BEGIN { printf "CPU, %-30s %6.2f %% of one core (live threads: %.2f %%); Xvfb %.2f %%\n",
             l ":", t * 100 / (s * hz), ns / (s * 1e7), x / (s * 1e7) }'
}
still() { sleep "$seconds"; }

sleep 1
measure_cpu "title screen, waiting" still
timeout 10 xdotool key space
sleep 1
measure_cpu "menu bar, pointer still" still
move_to 160 120 > /dev/null
sleep 1
measure_cpu "paint screen, pointer still" still

# Pointer moves at random gaps over the paint area.
awk -v n="$moves" 'BEGIN { srand(11); for (i = 0; i < n; i++)
  printf "%d %d %.3f\n", 10 + int(rand() * 290), 60 + int(rand() * 130), 0.02 + rand() * 1.48 }' > "$work/plan"
: > "$work/moves"
while read -r x y gap; do
  sleep "$gap"
  echo "$(move_to "$x" "$y") $gap" >> "$work/moves"
done < "$work/plan"
sleep 0.5

# The pointer moving continually: a step every 10 ms along a circle.
awk 'BEGIN { for (s = 0; s < 6000; s++) printf "%d %d\n", 160 + 100 * cos(s / 20), 120 + 60 * sin(s / 20) }' \
  > "$work/circle"
wander() {
  local end=$((SECONDS + seconds)) x y
  while ((SECONDS < end)) && read -r x y; do
    move_to "$x" "$y" > /dev/null
    sleep 0.01
  done < "$work/circle"
}
wanderFrom=${EPOCHREALTIME/./}
measure_cpu "paint screen, pointer moving" wander
wanderTo=${EPOCHREALTIME/./}
sleep 0.3

awk -v from="$wanderFrom" -v to="$wanderTo" '
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) {
      t = a[i]
      for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]
      a[j + 1] = t
    }
  }
  function pct(a, n, p,   i) { i = int(p * n + 0.999999); if (i < 1) i = 1; if (i > n) i = n; return a[i] }
  function show(label, a, n) {
    sort(a, n)
    printf "%-44s %3d: median %5.1f ms, 90th %5.1f ms, max %5.1f ms\n", label, n, pct(a, n, 0.5), pct(a, n, 0.9), a[n]
  }
  FNR == NR { move[++n] = $1; gap[n] = $2; next }
  $1 == "motion" { mt[++k] = $2; mv[k] = $5 }
  $1 == "present" { pt[++q] = $2; pv[q] = $3; pd[q] = $5 }
  $1 == "renderer" { how = $2 " renderer, window " $3 }
  $1 == "window" { how = substr($0, index($0, $3)) ", window " $2 }
  END {
    for (i = 1; i <= n; i++) {
      m = 0
      for (j = 1; j <= k; j++) if (mt[j] >= move[i]) { m = j; break }
      if (!m) continue
      for (j = 1; j <= q; j++) if (pt[j] > mt[m] && pv[j] > mv[m]) {
        c++; total[c] = (pt[j] - move[i]) / 1000; inner[c] = (pt[j] - mt[m]) / 1000; cost[c] = pd[j] / 1000
        if (gap[i] >= 0.5) { c2++; paused[c2] = total[c] }
        break
      }
    }
    if (!c) { print "latency: no presents measured"; exit 1 }
    print "presenting: " how
    show("pointer move -> present, moves", total, c)
    show("pointer move -> present, after >= 0.5 s pause", paused, c2)
    show("motion event -> present, moves", inner, c)
    show("the present itself, moves", cost, c)
    for (j = 1; j <= q; j++) if (pt[j] >= from && pt[j] <= to) { w++; wc[w] = pd[j] / 1000 }
    if (w) show("the present itself, pointer moving (presents)", wc, w)
    printf "presents a second while the pointer moved: %.1f\n", w / ((to - from) / 1e6)
  }' "$work/moves" "$log"
