#!/usr/bin/env bash
# Makes durees.ico again from durees.svg, after the drawing has changed:
#
#   bash packaging/icone/refaire.sh
#
# Needs ImageMagick (package imagemagick), for whoever changes the drawing
# only: the build takes the committed durees.ico and needs nothing of this.
# One picture for each size Windows asks for (Explorer's lists and tiles,
# the taskbar, a console's title bar), each drawn from the SVG at its size.
set -euo pipefail
cd "$(dirname "$0")"
command -v convert >/dev/null || { echo "refaire.sh: convert is missing (package imagemagick)" >&2; exit 1; }
# -strip and +set leave out the dates and comments that would change the
# bytes at each run.
convert -background none durees.svg -strip +set date:create +set date:modify -depth 8 \
    -define icon:auto-resize=256,64,48,32,24,16 durees.ico
echo "durees.ico made again: commit it with durees.svg"
