#!/bin/sh
# The compiler as ccache runs it (its prefix command): a precompiled header from the cache
# names the headers it was made from by the paths of the clone that made it, and the
# dependency list names them too. ccache must find them to keep the object, and Ninja to
# not build it again: they become this build folder's own, which hold the same text.
here=$(pwd)
depfile=''
previous=''
for arg do
  [ "$previous" = -MF ] && depfile=$arg
  previous=$arg
done
"$@" || exit
if [ -n "$depfile" ] && [ -f "$depfile" ]; then
  sed -i -E "s#[^ ]*/(CMakeFiles/zz_pch_)#$here/\1#g" "$depfile"
fi
