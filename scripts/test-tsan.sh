#!/bin/sh
# Builds the test programs that start threads (the year export pipeline, the
# thumbnail loader, the window's year job) with ThreadSanitizer into
# build-tsan/ and runs them. Any data race stops its test, so they pass only
# when there is none.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/install-deps.sh --test
TESTS="tst_OutputYear tst_thumbs tst_projekt"
SAN="-fsanitize=thread -fno-omit-frame-pointer"
# Without precompiled headers: they tie every object to the folder it was
# built in, and this long build should keep its compiler cache across checkouts.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR="${LUMISTO_WARNINGS_AS_ERRORS:-OFF}" -DLUMISTO_PCH=OFF \
  -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" >/dev/null
# shellcheck disable=SC2086
cmake --build build-tsan --target $TESTS
# The tests start the tool as a process of its own after their threads ran.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/scripts/tsan.supp"
cd build-tsan
ctest --output-on-failure -j 2 -R "^($(echo $TESTS | tr ' ' '|'))\$" "$@"
