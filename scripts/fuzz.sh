#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs each for SECONDS (default 60), one
# after the other. Prints per target the executions and whether it found
# anything; exits non-zero on any finding.
#
#   scripts/fuzz.sh [SECONDS]   fuzz each target, starting from its committed corpus
#   scripts/fuzz.sh --replay    run every committed corpus and regression file once
#   scripts/fuzz.sh --seeds     write the seed corpora anew from the program's own files
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
# FUZZ_TARGETS="fuzz_picture fuzz_import" runs only those. FUZZ_SEED=N makes a
# run nearly repeat itself: the same seed walks mostly the same inputs (the
# sanitizers' timing still varies the corpus a little).
TARGETS=${FUZZ_TARGETS:-"fuzz_settings fuzz_values fuzz_picture fuzz_database fuzz_import fuzz_termine_export"}

./scripts/install-deps.sh --test
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMISTO_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_all

# Pictures up to the loader's cap of 120 megapixels are taken, so a run may
# hold about 1 GB of pixels; anything beyond that is a finding.
FUZZ_FLAGS="-rss_limit_mb=2560 -malloc_limit_mb=2048 -timeout=60"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Qt's hashes are seeded at random; that would steer a seeded run elsewhere.
export QT_HASH_SEED=0
SEED_FLAG=${FUZZ_SEED:+-seed=$FUZZ_SEED}
# The targets write files on every run: in memory they cost no disk syncs.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

case "${1:-60}" in
--seeds)
  rm -rf fuzz/corpus
  build-fuzz/fuzz/fuzz_make_seeds fuzz/corpus
  ls -l fuzz/corpus/*
  exit 0
  ;;
--replay)
  status=0
  for t in $TARGETS; do
    files=$(find fuzz/corpus/$t fuzz/regressions/$t -type f 2>/dev/null | sort)
    count=$(printf '%s\n' "$files" | grep -c . || true)
    # shellcheck disable=SC2086
    if build-fuzz/fuzz/$t $FUZZ_FLAGS $files >build-fuzz/$t.replay.log 2>&1; then
      echo "$t: $count files replayed, no finding"
    else
      echo "$t: FINDING while replaying (see build-fuzz/$t.replay.log)"
      tail -n 30 build-fuzz/$t.replay.log
      status=1
    fi
  done
  exit $status
  ;;
esac

seconds=$1
status=0
for t in $TARGETS; do
  # New inputs go to a work corpus; the committed one stays as it is.
  work=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  mkdir -p "$work" "$findings"
  log=build-fuzz/$t.log
  # shellcheck disable=SC2086
  if build-fuzz/fuzz/$t $FUZZ_FLAGS $SEED_FLAG -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$root/$findings/" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING: $(ls "$findings" | head -n 1) (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$t: ${seconds} s, ${runs:-0} executions, $result"
  [ $status -eq 0 ] || tail -n 30 "$log"
done
exit $status
