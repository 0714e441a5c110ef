#!/bin/sh
# scripts/compare-screenshots.sh on pictures made here: identical folders pass,
# one changed pixel, a changed size and a missing picture each fail with their
# line, and a diff picture is written for the changed one.
set -eu
compare_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/before" "$work/after"
convert -size 40x30 gradient:'#336699-#ffcc00' "$work/before/a.png"
convert -size 40x30 xc:'#ffffff' -fill '#000000' -draw 'rectangle 5,5 20,20' "$work/before/b.png"
cp "$work/before/a.png" "$work/before/b.png" "$work/after/"

out=$("$compare_script" "$work/before" "$work/after") || fail "identical folders: exit $?"
echo "$out" | grep -qx "a.png: identisch" || fail "no 'identisch' line: $out"
echo "$out" | grep -qx "2 identisch, 0 anders, 0 fehlen" || fail "summary: $out"

# One pixel of b changed, a stored with another size, c only before.
convert "$work/before/b.png" -fill '#ff0000' -draw 'point 30,25' "$work/after/b.png"
convert "$work/before/a.png" -resize 41x30! "$work/after/a.png"
cp "$work/before/b.png" "$work/before/c.png"
status=0
out=$("$compare_script" "$work/before" "$work/after" "$work/diff") || status=$?
[ "$status" -eq 1 ] || fail "differences: exit $status, expected 1"
echo "$out" | grep -qx "b.png: 1 Pixel anders (Bild: $work/diff/b.png)" || fail "pixel line: $out"
echo "$out" | grep -qx "a.png: Größe anders (40x30 -> 41x30)" || fail "size line: $out"
echo "$out" | grep -qx "c.png: fehlt nachher" || fail "missing line: $out"
[ -s "$work/diff/b.png" ] || fail "no diff picture"
[ ! -e "$work/diff/a.png" ] || fail "diff picture for a size change"

status=0
"$compare_script" "$work/before" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "wrong usage: exit $status, expected 2"
