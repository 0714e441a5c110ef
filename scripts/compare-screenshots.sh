#!/bin/sh
# Compares two folders of window pictures (scripts/screenshots.sh) pixel by
# pixel: one line per picture, "identisch" or how many pixels differ, and for
# each differing picture a diff picture (differences in red) in DIFF_DIR
# (default AFTER_DIR/diff). Exits 1 when a picture differs or is missing on
# either side, 0 when all are identical, 2 on wrong usage.
#   scripts/compare-screenshots.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]
set -u
if [ $# -lt 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "Aufruf: scripts/compare-screenshots.sh VORHER_ORDNER NACHHER_ORDNER [DIFF_ORDNER]" >&2
  exit 2
fi
before=$1
after=$2
diffs=${3:-$2/diff}
command -v compare >/dev/null || { echo "compare (ImageMagick) fehlt: scripts/install-deps.sh --test" >&2; exit 2; }

status=0
same=0
changed=0
missing=0
names=$( (cd "$before" && ls -- *.png 2>/dev/null; cd "$after" && ls -- *.png 2>/dev/null) | sort -u)
for name in $names; do
  if [ ! -f "$before/$name" ]; then
    echo "$name: nur nachher vorhanden"; missing=$((missing + 1)); status=1; continue
  fi
  if [ ! -f "$after/$name" ]; then
    echo "$name: fehlt nachher"; missing=$((missing + 1)); status=1; continue
  fi
  size_before=$(identify -format '%wx%h' "$before/$name")
  size_after=$(identify -format '%wx%h' "$after/$name")
  if [ "$size_before" != "$size_after" ]; then
    echo "$name: Größe anders ($size_before -> $size_after)"; changed=$((changed + 1)); status=1; continue
  fi
  # A tiny fuzz only forgives rounding in the last bit of a channel.
  # compare writes large counts as 1.2e+06.
  pixels=$(compare -metric AE -fuzz 0.5% "$before/$name" "$after/$name" null: 2>&1)
  pixels=$(echo "$pixels" | awk '/^[0-9.]+(e[+][0-9]+)?$/ { printf "%d", $1; next } { print }')
  case $pixels in
    0) echo "$name: identisch"; same=$((same + 1)) ;;
    *[!0-9]*|'') echo "$name: nicht vergleichbar ($pixels)"; changed=$((changed + 1)); status=1 ;;
    *)
      mkdir -p "$diffs"
      compare -fuzz 0.5% -highlight-color red "$before/$name" "$after/$name" "$diffs/$name" 2>/dev/null
      echo "$name: $pixels Pixel anders (Bild: $diffs/$name)"; changed=$((changed + 1)); status=1 ;;
  esac
done
echo "$same identisch, $changed anders, $missing fehlen"
exit $status
