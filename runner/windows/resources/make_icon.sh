#!/usr/bin/env bash
# Draws the program's mark (round spectacles on a dark slate tile) with ImageMagick
# and writes the Windows icon and the application's two image assets.
# Run from anywhere: ./runner/windows/resources/make_icon.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# draw <size> <out.png>: every measure is laid out on a 256 grid and scaled, with
# strokes kept at least 1.5 px so the frame still reads at 16 px.
draw() {
  local size=$1 out=$2
  local f
  f=$(awk -v s="$size" 'BEGIN { printf "%.5f", s / 256 }')
  m() { awk -v f="$f" -v v="$1" 'BEGIN { printf "%.2f", v * f }'; }
  local stroke bridge
  stroke=$(awk -v f="$f" 'BEGIN { w = 12 * f; if (w < 1.5) w = 1.5; printf "%.2f", w }')
  # The bridge: an arch over the gap between the lenses, as a polyline of its arc.
  bridge=$(awk -v f="$f" 'BEGIN { for (a = 215; a <= 325; a += 10) { r = a * 3.14159265 / 180;
    printf "%.2f,%.2f ", (128 + 22 * cos(r)) * f, (136 + 22 * sin(r)) * f } }')
  convert -size "${size}x${size}" xc:none \
    -fill '#0F172A' -draw "roundrectangle 0,0 $(m 255),$(m 255) $(m 52),$(m 52)" \
    -fill '#38BDF833' -stroke '#E2E8F0' -strokewidth "$stroke" \
    -draw "circle $(m 80),$(m 138) $(m 80),$(m 104)" \
    -draw "circle $(m 176),$(m 138) $(m 176),$(m 104)" \
    -fill none \
    -draw "stroke-linecap round stroke-linejoin round polyline $bridge" \
    -draw "stroke-linecap round line $(m 51),$(m 120) $(m 28),$(m 102)" \
    -draw "stroke-linecap round line $(m 205),$(m 120) $(m 228),$(m 102)" \
    "PNG32:$out"
}

for size in 16 32 48 64 256; do draw "$size" "$work/mark_$size.png"; done

convert "$work/mark_16.png" "$work/mark_32.png" "$work/mark_48.png" "$work/mark_256.png" \
  "$root/runner/windows/resources/app_icon.ico"
mkdir -p "$root/assets/images"
cp "$work/mark_256.png" "$root/assets/images/icon.png"
cp "$work/mark_64.png" "$root/assets/images/ico.png"
