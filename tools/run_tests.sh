#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as built, once under
# AddressSanitizer and UBSan, then a short smoke run of the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup_debian.sh"

jobs=$(nproc)
build="$root/build"
"$root/tools/build.sh" "$build" -DZZ_BUILD_TESTS=ON -DZZ_BUILD_BENCHMARKS=ON
ctest --test-dir "$build" --output-on-failure -j "$jobs"

sanitized="$root/build-sanitize"
BUILD_TYPE=Debug "$root/tools/build.sh" "$sanitized" -DZZ_SANITIZE=ON -DZZ_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"

# Benchmarks of widgets need a window system; like the tests they run off screen.
for bench in "$build"/bench/*_bench; do
  [ -x "$bench" ] || continue
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.01 >/dev/null
done
echo "benchmarks: smoke run passed"
