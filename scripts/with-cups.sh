#!/bin/sh
# Runs a command with a CUPS scheduler and the cups-pdf test queue available.
# Starts cupsd only when none is running and always stops the one it started.
# The command gets LUMISTO_TEST_PRINTER (the queue) and LUMISTO_CUPS_PDF_DIR
# (where cups-pdf writes the jobs of the current user).
set -u

LUMISTO_TEST_PRINTER=${LUMISTO_TEST_PRINTER:-KalenderPDF}
export LUMISTO_TEST_PRINTER
queue=$(dirname "$0")/cups-test-queue.sh
state=$(mktemp)

stop_started() {
  if [ -n "$state" ]; then
    "$queue" stop "$state"
    state=""
  fi
}
trap stop_started EXIT
trap 'stop_started; exit 130' INT TERM

"$queue" start "$state" || exit 1

# cups-pdf writes to "Out" of its configuration, ${HOME} being the job owner's home.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
out=${out:-'${HOME}/PDF'}
LUMISTO_CUPS_PDF_DIR=$(printf '%s\n' "$out" | sed "s|\${HOME}|$home|g; s|\${USER}|$(id -un)|g")
export LUMISTO_CUPS_PDF_DIR

"$@"
status=$?
stop_started
exit $status
