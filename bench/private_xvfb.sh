# Sourced by the window benchmarks: starts a private Xvfb display (1280x1024,
# 24-bit; Xvfb picks a free number and tells it when ready) and exports
# DISPLAY. Needs $work, a scratch directory; sets xvfbPid for the caller's
# clean-up.
start_private_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  xvfbPid=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$work/display")"
}
