#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as built, once under
# AddressSanitizer and UBSan, then a short smoke run of the benchmarks. Prints how long each
# phase took, so a slow phase shows in every log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

phase_times=()
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  phase_times+=("$(printf '%-18s %5d s' "$name" $((SECONDS - start)))")
  echo "phase: ${phase_times[-1]}"
}
summary() {
  echo "phase times:"
  printf '  %s\n' "${phase_times[@]}"
}
trap summary EXIT

jobs=$(nproc)
build="$root/build"
sanitized="$root/build-sanitize"

smoke_benchmarks() {
  # Benchmarks of widgets need a window system; like the tests they run off screen.
  local bench
  for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.01 >/dev/null
  done
  echo "benchmarks: smoke run passed"
}

phase set-up "$root/tools/setup_debian.sh"
phase build "$root/tools/build.sh" "$build" -DZZ_BUILD_TESTS=ON -DZZ_BUILD_BENCHMARKS=ON
phase tests ctest --test-dir "$build" --output-on-failure -j "$jobs"
phase sanitizer-build env BUILD_TYPE=Debug "$root/tools/build.sh" "$sanitized" -DZZ_SANITIZE=ON \
  -DZZ_BUILD_BENCHMARKS=OFF
phase sanitizer-tests env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"
phase benchmarks smoke_benchmarks
