#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every one within one time budget.
# Usage: fuzz/run.sh [total seconds for all targets, default 300]
# The targets run two at a time (one per core); each gets an equal share,
# at least 10 seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
budget=${1:-${KORVEL_FUZZ_BUDGET:-300}}
lanes=2
build="$root/build-fuzz"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF > "$build.log" 2>&1 || { cat "$build.log"; exit 1; }
cmake --build "$build" --target fuzz_all >> "$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }

targets=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
done
count=${#targets[@]}
[ "$count" -gt 0 ] || { echo "no fuzz targets built"; exit 1; }
seconds=$(( budget * lanes / count ))
[ "$seconds" -ge 10 ] || seconds=10

# Seeds: small well-formed files of each kind, made here so nothing binary is committed.
corpus="$build/corpus"
rm -rf "$corpus"
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t"
  if [ -f "$root/fuzz/seeds/$t.py" ]; then
    (cd "$root/fuzz/seeds" && python3 "$t.py" "$corpus/$t")
  fi
done

run_one() {
  local target=$1 log="$build/fuzz_$1.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 \
      -rss_limit_mb=2048 "$corpus/$target" > "$log" 2>&1; then
    runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $target: ${runs:-?} executions in ${seconds}s, no failure"
  else
    echo "fuzz $target: FAILED"; tail -40 "$log"
    return 1
  fi
}

status=0
pids=()
for target in "${targets[@]}"; do
  run_one "$target" > "$build/fuzz_$target.result" 2>&1 &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$lanes" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in "${targets[@]}"; do cat "$build/fuzz_$target.result"; done
exit $status
