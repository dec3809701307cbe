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
# Most tests spend part of their time waiting (on the backend, an emulator, a time-out), so
# twice as many run at once as there are cores, and the cores stay busy.
test_jobs=$((jobs * 2))
# An Authentication emulator costs a core some twenty seconds to start: no more of them than cores.
emulators=$((jobs < 5 ? jobs : 5))
build="$root/build"
sanitized="$root/build-sanitize"

# One benchmark's smoke run, its output kept in the given log. A benchmark that skips with an
# error still exits 0, so its error line fails the run too.
smoke_benchmark() {
  local bench=$1 log=$2
  # Benchmarks of widgets need a window system; like the tests they run off screen. Small
  # fixtures (ZZ_BENCH_SMOKE) suffice to show that a benchmark still runs.
  QT_QPA_PLATFORM=offscreen ZZ_BENCH_SMOKE=1 "$bench" --benchmark_min_time=0.01 >"$log" 2>&1 &&
    ! grep -q "ERROR OCCURRED" "$log"
}

# All benchmarks at once: each starts its own backend on a free port and keeps its files in
# folders of its own.
smoke_benchmarks() {
  local logs bench failed=0
  logs=$(mktemp -d)
  local -A runs=()
  for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    smoke_benchmark "$bench" "$logs/$(basename "$bench").log" &
    runs[$!]=$(basename "$bench")
  done
  local pid
  for pid in "${!runs[@]}"; do
    if ! wait "$pid"; then
      echo "benchmark ${runs[$pid]} failed:"
      cat "$logs/${runs[$pid]}.log"
      failed=1
    fi
  done
  rm -rf "$logs"
  [ "$failed" = 0 ] || return 1
  echo "benchmarks: smoke run passed"
}

phase set-up "$root/tools/setup_debian.sh"
phase build "$root/tools/build.sh" "$build" -DZZ_BUILD_TESTS=ON -DZZ_BUILD_BENCHMARKS=ON \
  -DZZ_AUTH_EMULATORS="$emulators"
phase tests ctest --test-dir "$build" --output-on-failure -j "$test_jobs"
phase sanitizer-build env BUILD_TYPE=Debug "$root/tools/build.sh" "$sanitized" -DZZ_SANITIZE=ON \
  -DZZ_BUILD_BENCHMARKS=OFF -DZZ_AUTH_EMULATORS="$emulators"
# The sanitizer run starts its longest tests first, as the first run timed them: ctest
# otherwise goes by number, and a long test started last runs on alone at the end.
mkdir -p "$sanitized/Testing/Temporary"
cp "$build/Testing/Temporary/CTestCostData.txt" "$sanitized/Testing/Temporary/"
# In a zone far from UTC (and from most machines' own), so that a test that takes the
# machine's date for the shop's fails in every log, not only in some hours of the day.
# AddressSanitizer holds freed memory back 32 MB deep instead of 256 MB: a process takes fresh
# pages from the system until its hold is full, and the backends and tests that run at once
# spent a third of their time on that (a backend's start: 2.7 s and 670 MB, now 1.4 s and 200 MB).
phase sanitizer-tests env TZ=Pacific/Honolulu ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=32 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitized" --output-on-failure -j "$test_jobs"
phase benchmarks smoke_benchmarks
