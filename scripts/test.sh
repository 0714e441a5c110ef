#!/bin/sh
# Installs what the tests need, builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --test
./scripts/build.sh
cd build
# Printing tests need a CUPS scheduler with a cups-pdf queue; it is stopped afterwards.
../scripts/with-cups.sh ctest --output-on-failure -j 2 "$@"
