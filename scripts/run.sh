#!/bin/sh
# Installs what the program needs, builds it and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
if [ -x build/app/lumisto ]; then
  exec build/app/lumisto "$@"
fi
# Until the main window exists: draw this month's sheet and say where it is.
out="${TMPDIR:-/tmp}/lumisto-$(date +%Y-%m).png"
QT_QPA_PLATFORM=offscreen build/cli/lumisto-cli render --month "$(date +%-m)" --year "$(date +%Y)" -o "$out"
echo "$out"
