#!/usr/bin/env bash
# Writes the icon's PNG sizes: 16 and 32 pixels exactly as the window's own XPM images, the
# others from the scalable drawing. Needs rsvg-convert (librsvg2-bin); run after changing either.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
id=org.orvanto.Orvanto2

# An XPM of one character a pixel as an SVG of one square a pixel, drawn without smoothing.
xpm_to_svg() {
  awk -F'"' '
    NR == 1 { next }
    $2 != "" && !size { split($2, s, " "); w = s[1]; h = s[2]; colors = s[3]; size = 1
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" shape-rendering=\"crispEdges\">\n", w, h; next }
    $2 != "" && colors > 0 { c = substr($2, 1, 1); v = $2; sub(/^. c /, "", v); color[c] = v; colors--; next }
    $2 != "" { for (x = 1; x <= w; x++) { c = substr($2, x, 1)
                 if (color[c] != "None") printf "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"%s\"/>\n", x - 1, y, color[c] }
               y++ }
    END { print "</svg>" }' "$1"
}

for size in 16 32; do
  xpm_to_svg "$here/../../demo/res/orvanto2-$size.xpm" | rsvg-convert -o "$here/$id-$size.png"
done
for size in 24 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" -o "$here/$id-$size.png" "$here/$id.svg"
done
