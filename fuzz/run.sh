#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a bounded time.
# Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${KORVEL_FUZZ_SECONDS:-60}}
build="$root/build-fuzz"
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF > "$build.log" 2>&1 || { cat "$build.log"; exit 1; }
targets=(screen_file palette_file clip_file script hand_over gif_header)
cmake --build "$build" --target "${targets[@]/#/fuzz_}" >> "$build.log" 2>&1 || { tail -50 "$build.log"; exit 1; }

# Seeds: small well-formed files of each kind, made here so nothing binary is committed.
corpus="$build/corpus"
rm -rf "$corpus"; for t in "${targets[@]}"; do mkdir -p "$corpus/$t"; done
python3 - "$corpus" <<'PY'
import sys, struct, os
c = sys.argv[1]
def suite(data): return bytes([0xFD, 0, 0xA0, 0, 0]) + struct.pack('<H', len(data)) + data
open(os.path.join(c, 'screen_file', 'seed'), 'wb').write(suite(bytes(i % 256 for i in range(64000))))
open(os.path.join(c, 'palette_file', 'seed'), 'wb').write(suite(bytes(i % 64 for i in range(777))))
open(os.path.join(c, 'clip_file', 'seed'), 'wb').write(suite(struct.pack('<HH', 80, 5) + bytes(range(50))))
open(os.path.join(c, 'clip_file', 'seed2'), 'wb').write(suite(struct.pack('<HH', 16, 3) + bytes(6) + b'xx'))
open(os.path.join(c, 'script', 'seed'), 'w').write('# a session\nmove 10 20\nclick left 5 5\ndrag right 1 2 30 40\nkey Enter\nkey Shift+KP7\ntype hello\nmods lshift caps\ndir left fast\nhold 3\ndump x\nclose\nend\n')
lines = [' 0 '] * 4 + ['C:\\PICS\\'] + [' %d ' % i for i in range(27)]
open(os.path.join(c, 'hand_over', 'seed'), 'w', newline='').write('\r\n'.join(lines) + '\r\n')
open(os.path.join(c, 'gif_header', 'seed'), 'wb').write(b'GIF87a' + struct.pack('<HHB', 320, 200, 0xF7) + bytes(4))
open(os.path.join(c, 'gif_header', 'seed2'), 'wb').write(b'xyGIF89a' + struct.pack('<HHB', 3000, 2000, 0x80))
PY

status=0
for target in "${targets[@]}"; do
  log="$build/fuzz_$target.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 \
      "$corpus/$target" > "$log" 2>&1; then
    runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $target: ${runs:-?} executions in ${seconds}s, no failure"
  else
    echo "fuzz $target: FAILED"; tail -40 "$log"; status=1
  fi
done
exit $status
