#!/bin/sh
# ccache with the build folder's absolute paths made relative to it (the build runs every
# command there). ccache makes paths relative to the clone itself, except those behind
# -Xclang, where the precompiled headers are named; an absolute one there would keep
# another clone from finding them, and every file built on them, in the cache.
here=$(pwd)
depfile=''
previous=''
for arg do
  shift
  case "$arg" in
    "$here"/*) arg=${arg#"$here"/} ;;
  esac
  [ "$previous" = -MF ] && depfile=$arg
  previous=$arg
  set -- "$@" "$arg"
done
ccache "$@" || exit
# A precompiled header from the cache names the headers it was made from by the paths of
# the clone that made it. The object must depend on this clone's instead: on files that do
# not exist, Ninja would build it again every time.
if [ -n "$depfile" ] && [ -f "$depfile" ]; then
  sed -i -E "s#[^ ]*/(CMakeFiles/zz_pch_)#$here/\1#g" "$depfile"
fi
