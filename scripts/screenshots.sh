#!/bin/sh
# Saves a picture of every window of the program into OUT_DIR, on a fixed date
# and without a display, so two runs of the same build give the same pictures:
#   scripts/screenshots.sh OUT_DIR [PHOTO.jpg]
# Builds the picture tool first (into build/, or $LUMISTO_BUILD). Needs faketime
# (Debian package faketime; scripts/install-deps.sh --test installs it).
set -eu
[ $# -ge 1 ] || { echo "Aufruf: scripts/screenshots.sh ORDNER [FOTO.jpg]" >&2; exit 1; }
cd "$(dirname "$0")/.."
build=${LUMISTO_BUILD:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target lumisto-screenshots lumisto-gallery >/dev/null
out=$1
shift
case $out in /*) ;; *) out=$OLDPWD/$out ;; esac
photo=""
if [ $# -ge 1 ]; then
  case $1 in /*) photo=$1 ;; *) photo=$OLDPWD/$1 ;; esac
fi
mkdir -p "$out"
# The date is fixed (dialogs show today's month and date); the clock runs on from
# there, and the monotonic clock the timers use stays real.
# No print server is asked, so the print dialog shows the same (no printer) on
# every machine and while other work starts or stops a printer queue.
export QT_QPA_PLATFORM=offscreen FAKETIME_DONT_FAKE_MONOTONIC=1 CUPS_SERVER=/nonexistent/lumisto-screenshots.sock
faketime -f '@2027-03-15 10:00:00' "$build/ui/app/screenshots/lumisto-screenshots" "$out" ${photo:+"$photo"}
faketime -f '@2027-03-15 10:00:00' "$build/ui/controls/gallery/lumisto-gallery" --screenshot "$out"
