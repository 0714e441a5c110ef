#!/bin/sh
# Peak memory of a year export whatever the pictures: twelve 120-megapixel
# PNGs (the largest the loader takes) exported as one PDF and as twelve JPGs.
# Goal: under 600 MB.   Usage: bench/memory/run.sh [BUILD]   (default build/)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
WORK=$(mktemp -d /tmp/lumisto-bench-memory.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target lumisto-cli >/dev/null
export QT_QPA_PLATFORM=offscreen

# 12000 x 10000 = 120.0 megapixels; one file under twelve names.
python3 "$ROOT/bench/memory/make_png.py" "$WORK/big.png" 12000 10000
set --
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  ln -s "$WORK/big.png" "$WORK/photo$m.png"
  set -- "$@" "$WORK/photo$m.png"
done

measure() {
  label=$1; shift
  /usr/bin/time -f '%e %M' -o "$WORK/time" "$CLI" "$@" >/dev/null 2>"$WORK/stderr" || {
    echo "run.sh: failed: $*" >&2; cat "$WORK/stderr" >&2; exit 1; }
  read -r seconds kb <"$WORK/time"
  mb=$((kb / 1024))
  verdict=ok; [ "$mb" -lt 600 ] || verdict=MISSED
  printf '  %-40s %6d MB  goal < 600  %s   (%s s)\n' "$label" "$mb" "$verdict" "$seconds"
}
CLI=$BUILD/cli/lumisto-cli
printf 'year export of twelve 120-megapixel PNGs, %d cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
measure "peak memory, year -> PDF" year --year 2027 --photos "$@" -o "$WORK/year.pdf"
mkdir "$WORK/jpg"
measure "peak memory, year -> twelve JPGs" year --year 2027 --photos "$@" --jpg-dir "$WORK/jpg"
