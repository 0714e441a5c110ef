#!/usr/bin/env bash
# The year export figures in one command:
#   lumisto-cli year (twelve corpus photos -> one PDF) against
#   - limits.sh year       (JPEG floor on one core)        goal: median pair ratio <= 1.3
#   - peer-year.sh -j 2    (ImageMagick + img2pdf script)  goal: median pair ratio <= 1/3
#   - peak memory of the export                            goal: < 600 MB
# The commands are run alternately; each ratio is the median of the pairs.
# Usage: bench/year/run.sh [ROUNDS]   (default 5; CORPUS=/tmp/bench/corpus, BUILD=build, YARDSTICKS=../shared/bench)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
ROUNDS=${1:-5}
CORPUS=${CORPUS:-/tmp/bench/corpus}
BUILD=${BUILD:-$ROOT/build}
YARDSTICKS=${YARDSTICKS:-$ROOT/../shared/bench}
OUT=$(mktemp -d /tmp/lumisto-bench-year.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

for tool in djpeg cjpeg img2pdf convert /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
done
[ -x "$YARDSTICKS/limits.sh" ] || [ -f "$YARDSTICKS/limits.sh" ] || { echo "run.sh: no yardsticks in $YARDSTICKS" >&2; exit 1; }
if [ ! -f "$CORPUS/SHA256SUMS" ]; then
  echo "building the corpus in $CORPUS (once) ..." >&2
  bash "$YARDSTICKS/make-corpus.sh" "$CORPUS" >&2
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target lumisto-cli >/dev/null
CLI=$BUILD/cli/lumisto-cli
export QT_QPA_PLATFORM=offscreen

photos=()
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do photos+=("$CORPUS/photo$m.jpg"); done
cat "${photos[@]}" "$CORPUS/page-ref.ppm" >/dev/null   # warm the file cache

# run_timed FILE CMD...: appends "seconds peak_kb" of one whole process to FILE
run_timed() {
  local file=$1; shift
  /usr/bin/time -f '%e %M' -o "$OUT/time" "$@" >/dev/null 2>"$OUT/stderr" || {
    echo "run.sh: failed: $*" >&2; cat "$OUT/stderr" >&2; exit 1; }
  tail -n 1 "$OUT/time" >> "$file"
}
ours()   { run_timed "$1" "$CLI" year --year 2027 --photos "${photos[@]}" -o "$OUT/year.pdf"; }
floor()  { run_timed "$1" bash "$YARDSTICKS/limits.sh" year "$CORPUS"; }
peer()   { run_timed "$1" bash "$YARDSTICKS/peer-year.sh" -j 2 "$CORPUS" "$OUT/peer-pages"; }

ours "$OUT/warm"; floor "$OUT/warm"   # first runs load libraries and fonts
: > "$OUT/ours-a"; : > "$OUT/floor"; : > "$OUT/ours-b"; : > "$OUT/peer"
for ((r = 1; r <= ROUNDS; r++)); do
  ours "$OUT/ours-a"; floor "$OUT/floor"
  ours "$OUT/ours-b"; peer "$OUT/peer"
  echo "round $r of $ROUNDS done" >&2
done

qpdf --check "$OUT/year.pdf" >/dev/null || { echo "run.sh: the exported PDF does not pass qpdf --check" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
pair_ratios() { paste "$1" "$2" | awk '{ if ($3 > 0) print $1 / $3 }'; }

year_ratio=$(pair_ratios "$OUT/ours-a" "$OUT/floor" | median)
peer_ratio=$(pair_ratios "$OUT/ours-b" "$OUT/peer" | median)
ours_s=$(cut -d' ' -f1 "$OUT/ours-a" "$OUT/ours-b" | median)
floor_s=$(cut -d' ' -f1 "$OUT/floor" | median)
peer_s=$(cut -d' ' -f1 "$OUT/peer" | median)
peak_mb=$(cut -d' ' -f2 "$OUT/ours-a" "$OUT/ours-b" | sort -g | tail -n 1 | awk '{ printf "%.0f", $1 / 1024 }')

verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "ok" : "MISSED" }'; }
printf 'year export, %d rounds, %d cores, load %s\n' "$ROUNDS" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '  %-38s %8.2f s (median)\n' "lumisto-cli year -> PDF" "$ours_s"
printf '  %-38s %8.2f s\n' "limits.sh year" "$floor_s"
printf '  %-38s %8.2f s\n' "peer-year.sh -j 2" "$peer_s"
printf '  %-38s %8.2f   goal <= 1.30  %s\n' "ratio to limits.sh year (median)" "$year_ratio" "$(verdict "$year_ratio" 1.3)"
printf '  %-38s %8.2f   goal <= 0.33  %s\n' "ratio to peer-year.sh -j 2 (median)" "$peer_ratio" "$(verdict "$peer_ratio" 0.3333)"
printf '  %-38s %8d MB  goal < 600    %s\n' "peak memory of the export" "$peak_mb" "$(verdict "$peak_mb" 599)"
