#!/bin/sh
# Runs a command with a CUPS scheduler and the cups-pdf test queue available.
# Starts cupsd only when none is running and always stops the one it started.
# The command gets LUMISTO_TEST_PRINTER (the queue) and LUMISTO_CUPS_PDF_DIR
# (where cups-pdf writes the jobs of the current user).
set -u

QUEUE=${LUMISTO_TEST_PRINTER:-KalenderPDF}
PPD=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
started=""

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

stop_started() {
  if [ -n "$started" ]; then
    kill "$started" 2>/dev/null
    wait "$started" 2>/dev/null
    started=""
  fi
}
trap stop_started EXIT
trap 'stop_started; exit 130' INT TERM

if command -v lpstat >/dev/null 2>&1 && [ -x /usr/sbin/cupsd ]; then
  if ! running; then
    mkdir -p /run/cups 2>/dev/null
    /usr/sbin/cupsd -f &
    started=$!
    i=0
    while [ $i -lt 60 ] && ! running; do sleep 0.5; i=$((i + 1)); done
    running || { echo "with-cups.sh: cupsd did not start" >&2; exit 1; }
  fi
  if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
    lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$PPD" -o PageSize=A4 ||
      { echo "with-cups.sh: could not add the queue $QUEUE" >&2; exit 1; }
  fi
else
  # The printing tests must not pass by skipping.
  echo "with-cups.sh: CUPS is not installed (scripts/install-deps.sh --test installs it)" >&2
  exit 1
fi

# cups-pdf writes to "Out" of its configuration, ${HOME} being the job owner's home.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
out=${out:-'${HOME}/PDF'}
LUMISTO_CUPS_PDF_DIR=$(printf '%s\n' "$out" | sed "s|\${HOME}|$home|g; s|\${USER}|$(id -un)|g")
LUMISTO_TEST_PRINTER=$QUEUE
export LUMISTO_CUPS_PDF_DIR LUMISTO_TEST_PRINTER

"$@"
status=$?
stop_started
exit $status
