#!/usr/bin/env bash
# The print-shop PDF's figures in one command, on the twelve corpus photos:
#   - year as print-shop PDF against the raster year PDF (time, alternately; file size)
#   - lumisto-cli check of the twelve months                     goal: < 1 s
# Usage: bench/printshop/run.sh [ROUNDS]   (default 5; CORPUS=/tmp/bench/corpus, BUILD=build)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
ROUNDS=${1:-5}
CORPUS=${CORPUS:-/tmp/bench/corpus}
BUILD=${BUILD:-$ROOT/build}
OUT=$(mktemp -d /tmp/lumisto-bench-printshop.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

[ -f "$CORPUS/photo12.jpg" ] || { echo "run.sh: no corpus in $CORPUS (make-corpus.sh)" >&2; exit 1; }
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target lumisto-cli >/dev/null
CLI=$BUILD/cli/lumisto-cli
export QT_QPA_PLATFORM=offscreen HOME=$OUT

photos=()
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do photos+=("$CORPUS/photo$m.jpg"); done
cat "${photos[@]}" >/dev/null   # warm the file cache

# timed FILE CMD...: appends "seconds peak_kb cpu_seconds" of one whole process to FILE (exit 3 of check counts as done)
timed() {
  local file=$1; shift
  /usr/bin/time -f '%e %M %U %S' -o "$OUT/time" "$@" >/dev/null 2>"$OUT/stderr" || [ $? -eq 3 ] || {
    echo "run.sh: failed: $*" >&2; cat "$OUT/stderr" >&2; exit 1; }
  tail -n 1 "$OUT/time" | awk '{ print $1, $2, $3 + $4 }' >> "$file"
}
raster() { timed "$1" "$CLI" year --year 2027 --photos "${photos[@]}" -o "$OUT/raster.pdf"; }
shop()   { timed "$1" "$CLI" year --year 2027 --photos "${photos[@]}" -o "$OUT/druckerei.pdf" --print-shop; }
check()  { timed "$1" "$CLI" check --year 2027 --photos "${photos[@]}"; }

raster "$OUT/warm"; shop "$OUT/warm"; check "$OUT/warm"
: > "$OUT/raster"; : > "$OUT/shop"; : > "$OUT/check"
for ((r = 1; r <= ROUNDS; r++)); do
  raster "$OUT/raster"; shop "$OUT/shop"; check "$OUT/check"
  echo "round $r of $ROUNDS done" >&2
done
qpdf --check "$OUT/druckerei.pdf" >/dev/null || { echo "run.sh: the print-shop PDF does not pass qpdf --check" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio=$(paste "$OUT/shop" "$OUT/raster" | awk '{ if ($3 > 0) print $1 / $3 }' | median)
size() { stat -c %s "$1" | awk '{ printf "%.1f", $1 / 1048576 }'; }
printf 'print-shop PDF, %d rounds, %d cores, load %s\n' "$ROUNDS" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '  %-40s %8.2f s  %6s MB  peak %d MB\n' "year -> raster PDF" "$(cut -d' ' -f1 "$OUT/raster" | median)" \
  "$(size "$OUT/raster.pdf")" "$(cut -d' ' -f2 "$OUT/raster" | sort -g | tail -n 1 | awk '{ print int($1 / 1024) }')"
printf '  %-40s %8.2f s  %6s MB  peak %d MB\n' "year -> print-shop PDF" "$(cut -d' ' -f1 "$OUT/shop" | median)" \
  "$(size "$OUT/druckerei.pdf")" "$(cut -d' ' -f2 "$OUT/shop" | sort -g | tail -n 1 | awk '{ print int($1 / 1024) }')"
printf '  %-40s %8.2f   (pairs, median)\n' "print-shop / raster time" "$ratio"
printf '  %-40s %8.2f s  goal < 1 s  (%.2f s of processor time)\n' "check of twelve months" \
  "$(cut -d' ' -f1 "$OUT/check" | median)" "$(cut -d' ' -f3 "$OUT/check" | median)"
