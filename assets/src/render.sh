#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Needs: rsvg-convert (librsvg2-bin), cjpeg (libjpeg-turbo-progs), ImageMagick (convert), python3; fonts-oldstandard and fonts-dejavu for the lettering.
set -euo pipefail

src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$src/../../scripts/packages.sh"
install_missing $ASSET_PACKAGES
out="$(dirname "$src")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# SVG -> exact-size PNG -> PPM -> baseline JPEG, quality 90, YCbCr
jpeg() {
    local name="$1" w="$2" h="$3"
    rsvg-convert -w "$w" -h "$h" "$src/$name.svg" -o "$tmp/$name.png"
    convert "$tmp/$name.png" -background white -alpha remove -alpha off -depth 8 "ppm:$tmp/$name.ppm"
    cjpeg -baseline -quality 90 -outfile "$out/$name.jpg" "$tmp/$name.ppm"
}

jpeg banner     177 450
jpeg clergyman  200 342
jpeg graduate   200 196
jpeg schoolgirl 200 271
jpeg logo       250  41

# application icon: 32x32, at most 256 colours, opaque
rsvg-convert -w 32 -h 32 "$src/icon.svg" -o "$tmp/icon.png"
convert "$tmp/icon.png" -background white -alpha remove -alpha off +dither -colors 256 -depth 8 "ppm:$tmp/icon.ppm"
python3 "$src/make_ico.py" "$tmp/icon.ppm" "$out/icon.ico" 8
convert "$tmp/icon.ppm" -alpha off -strip -define png:exclude-chunks=date,time "PNG24:$out/icon-32.png"

# emblem: 16x16 pixel drawing, 16 colours, opaque
rsvg-convert -w 16 -h 16 "$src/emblem.svg" -o "$tmp/emblem.png"
convert "$tmp/emblem.png" -background white -alpha remove -alpha off -depth 8 "ppm:$tmp/emblem.ppm"
python3 "$src/make_ico.py" "$tmp/emblem.ppm" "$out/emblem.ico" 4

# desktop theme icons: the same drawing with nothing outside its rounded border, so that the
# corners show whatever panel or menu they sit on; each size rendered from the drawing itself
for n in 16 22 24 32 48 64 128 256; do
    mkdir -p "$out/hicolor/${n}x${n}/apps"
    rsvg-convert -w "$n" -h "$n" "$src/theme-icon.svg" -o "$tmp/theme-$n.png"
    convert "$tmp/theme-$n.png" -strip -define png:exclude-chunks=date,time "PNG32:$out/hicolor/${n}x${n}/apps/tiveron.png"
done
mkdir -p "$out/hicolor/scalable/apps"
cp "$src/theme-icon.svg" "$out/hicolor/scalable/apps/tiveron.svg"
