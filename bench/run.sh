#!/bin/sh
# Builds the benchmarks and prints their figures. Usage: bench/run.sh [PHOTO.jpg]
# (a 4000 x 3000 JPEG; the corpus of make-corpus.sh has photo01.jpg; without one a photo is made).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
echo "== month sheet =="
build/bench/render/lumisto-bench-render "$@"
if [ -x bench/year/run.sh ]; then
  echo "== year export =="
  bench/year/run.sh
fi
if [ -x build/bench/preview/lumisto-bench-preview ]; then
  echo "== main window =="
  bench/preview/run.sh "$@"
fi
corpus=${CORPUS:-/tmp/bench/corpus}
if [ -d "$corpus/thumbs" ]; then
  echo "== thumbnail browser (1000 photos of $corpus/thumbs) =="
  build/bench/thumbs/lumisto-bench-thumbs "$corpus/thumbs"
fi
if [ -d "$corpus/thumbs" ]; then
  echo "== photos suggested for a year (1000 photos of $corpus/thumbs) =="
  build/bench/suggest/lumisto-bench-suggest "$corpus/thumbs"
fi
if [ -f "$corpus/photo12.jpg" ]; then
  echo "== year dialog (the twelve photos of $corpus) =="
  build/bench/yeardialog/lumisto-bench-yeardialog "$corpus"
fi
