#!/bin/sh
# Configures and builds everything into build/ (Ninja, ccache). With
# LUMISTO_WARNINGS_AS_ERRORS=ON (as the CI does) a warning stops the build.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR="${LUMISTO_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build build
