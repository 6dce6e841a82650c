#!/bin/sh
# The data files the build writes beside the programs: their sizes and the
# header bytes that every reader of the suite's formats relies on.
set -eu
dir=$1
fail=0
check() { # name size [offset expected-hex-bytes]
  f="$dir/$1"
  if [ ! -f "$f" ]; then echo "missing: $1"; fail=1; return; fi
  size=$(wc -c < "$f")
  [ "$size" -eq "$2" ] || { echo "$1: $size bytes, expected $2"; fail=1; }
  if [ $# -ge 4 ]; then
    got=$(od -An -tx1 -j "$3" -N 2 "$f" | tr -d ' \n')
    [ "$got" = "$4" ] || { echo "$1: bytes at $3 are $got, expected $4"; fail=1; }
    first=$(od -An -tx1 -N 1 "$f" | tr -d ' \n')
    [ "$first" = "fd" ] || { echo "$1: first byte $first, expected fd"; fail=1; }
  fi
}
check orvinal.plt 784 5 0903
check pimbal.ovl 64007 5 00fa
check korvel.ovl 64007 5 00fa
check Pattern.bld 64007 5 00fa
check orvinal.fnt 14009 5 b236
check qel.hlp 713
[ $fail -eq 0 ] && echo "data files: all six present and well formed"
exit $fail
