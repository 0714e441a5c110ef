#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there. Any finding stops its test
# (no recovery), so the suite passes only when there is none.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/install-deps.sh --test
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Without precompiled headers: they tie every object to the folder it was
# built in, and this long build should keep its compiler cache across checkouts.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR="${LUMISTO_WARNINGS_AS_ERRORS:-OFF}" -DLUMISTO_PCH=OFF \
  -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" >/dev/null
cmake --build build-asan
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
../scripts/with-cups.sh ctest --output-on-failure -j 2 "$@"
