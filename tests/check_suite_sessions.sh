#!/usr/bin/env bash
# The suite binary end to end: scripted sessions, exit statuses, dumps,
# the no-display mode and an in-process switch started from the command name.
# Usage: check_suite_sessions.sh SUITE_DIR
set -uo pipefail
suite=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Run from a directory like the suite's own, where the programs find their data.
for f in "$suite"/*; do ln -s "$f" .; done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # expected-status program script-text [env...]
  local expected=$1 program=$2 script=$3; shift 3
  printf '%s' "$script" > script.txt
  env KORVEL_VIDEO=headless KORVEL_SCRIPT=script.txt KORVEL_DUMP="$work/out" "$@" \
    "./$program" > stdout.txt 2> stderr.txt < /dev/null
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$program with '$script': status $status, wanted $expected ($(cat stderr.txt))"
}

# A script used up while the program waits: status 3, all six dumps.
rm -f out.*
run 3 korvel $'hold 20\n'
for ext in png bld plt txt tones handover; do [ -f "out.$ext" ] || fail "no out.$ext"; done
[ "$(stat -c %s out.bld)" -eq 64007 ] || fail "out.bld is not a screen file"
[ "$(stat -c %s out.plt)" -eq 784 ] || fail "out.plt is not a palette file"
[ "$(wc -l < out.txt)" -eq 25 ] || fail "out.txt has not 25 lines"
[ "$(wc -l < out.handover)" -eq 32 ] || fail "out.handover has not 32 lines"
grep -q $'\r$' out.handover || fail "out.handover lines do not end in CR LF"

# A bad script line: named, and a status that is neither 0 nor 3.
run 2 korvel $'move 1 1\nwiggle\n'
grep -q 'script.txt:2' stderr.txt || fail "bad line not named: $(cat stderr.txt)"

# DRELON hands the palette back and starts KORVEL in the same process.
rm -f temp.plt
run 3 drelon $'hold 3\n'
[ "$(stat -c %s temp.plt 2>/dev/null)" = 784 ] || fail "drelon wrote no palette file temp.plt"
# A fresh process starts with an all-black palette, and that is what DRELON found.
cmp -s <(tail -c 777 temp.plt | head -c 768) <(head -c 768 /dev/zero) || fail "temp.plt is not the display palette"

# No display at all: graphics cannot be entered and the terminal says so.
KORVEL_VIDEO=none ./korvel > stdout.txt 2> stderr.txt < /dev/null
grep -q 'VGA or MCGA undetected !  Aborting.' stdout.txt || fail "no-display message missing: $(cat stdout.txt)"

# A name that is no program of the suite.
ln -s "$suite/korvel" nosuch
KORVEL_VIDEO=headless ./nosuch > /dev/null 2>&1
status=$?
{ [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; } || fail "unknown program name gave status $status"

# An unknown video mode.
KORVEL_VIDEO=hologram ./korvel > /dev/null 2>&1 < /dev/null
status=$?
{ [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; } || fail "unknown KORVEL_VIDEO gave status $status"

[ "$failures" -eq 0 ] && echo "suite sessions: all checks passed"
exit $(( failures > 0 ))
