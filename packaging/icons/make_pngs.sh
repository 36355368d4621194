#!/usr/bin/env bash
# Draws the PNG sizes of the application icon from rurozedi.svg (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" rurozedi.svg -o "rurozedi-$size.png"
done
