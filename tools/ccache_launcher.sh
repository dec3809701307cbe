#!/bin/sh
# ccache with the build folder's absolute paths made relative to it (the build runs every
# command there). ccache makes paths relative to the clone itself, except those behind
# -Xclang, where the precompiled headers are named; an absolute one there would keep
# another clone from finding them, and every file built on them, in the cache.
here=$(pwd)
for arg do
  shift
  case "$arg" in
    "$here"/*) arg=${arg#"$here"/} ;;
  esac
  set -- "$@" "$arg"
done
CCACHE_PREFIX="$(cd "$(dirname "$0")" && pwd)/ccache_compile.sh" exec ccache "$@"
