#!/usr/bin/env bash
# Configures and builds the project into the given folder: build.sh <build-dir> [extra cmake args...]
# Debug information is line tables only (enough for stack traces); ZZ_DEBUG_INFO=full gives a
# debugger everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift

launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Shared across clones: paths are made relative to the clone, the cache lives outside it.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zelvano-ccache}"
  # Precompiled headers are cached too (the build makes them without time stamps). A file's
  # headers are taken from the compiler's dependency list instead of a second preprocessor run.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_DEPEND=1
  # A file's hash is kept by its inode and times, so the header sets (tens of MB each) and the
  # system headers are read once per build instead of at every hit: a hit costs a quarter.
  export CCACHE_INODECACHE=1
  # moc's outputs are kept beside the objects (see cmake/lean_moc.sh.in).
  export ZZ_MOC_CACHE_DIR="$CCACHE_DIR/moc"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$root/tools/ccache_launcher.sh"
            -DCMAKE_CXX_COMPILER_LAUNCHER="$root/tools/ccache_launcher.sh")
fi

cmake -S "$root" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DZZ_DEBUG_INFO="${ZZ_DEBUG_INFO:-lines}" \
  -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir"

if [ -n "${ZZ_MOC_CACHE_DIR:-}" ] && [ -d "$ZZ_MOC_CACHE_DIR" ]; then
  # Outputs unused for a month go, as do half-written ones a stopped build left behind.
  find "$ZZ_MOC_CACHE_DIR" -mindepth 2 -maxdepth 2 -mtime +30 -exec rm -rf {} +
  find "$ZZ_MOC_CACHE_DIR" -maxdepth 1 -name '.staging.*' -mtime +1 -exec rm -rf {} +
fi
