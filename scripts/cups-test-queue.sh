#!/bin/sh
# Makes the cups-pdf test queue available, or takes it down again:
#   cups-test-queue.sh start STATEFILE   starts cupsd when none runs, adds the queue
#   cups-test-queue.sh stop STATEFILE    stops the cupsd that start started, if any
# STATEFILE keeps the process id of a cupsd started here (empty when one ran already),
# so a scheduler that others use is never stopped. The queue is $LUMISTO_TEST_PRINTER
# or KalenderPDF.
set -u

QUEUE=${LUMISTO_TEST_PRINTER:-KalenderPDF}
PPD=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
action=${1:-}
state=${2:-}
[ -n "$state" ] || { echo "usage: $0 start|stop STATEFILE" >&2; exit 1; }

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

case "$action" in
start)
  : >"$state"
  if ! command -v lpstat >/dev/null 2>&1 || [ ! -x /usr/sbin/cupsd ]; then
    # The printing tests must not pass by skipping.
    echo "$0: CUPS is not installed (scripts/install-deps.sh --test installs it)" >&2
    exit 1
  fi
  if ! running; then
    mkdir -p /run/cups 2>/dev/null
    # Detached from the caller's output, so a test runner waiting for it is not held.
    /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
    echo $! >"$state"
    i=0
    while [ $i -lt 60 ] && ! running; do sleep 0.5; i=$((i + 1)); done
    running || { echo "$0: cupsd did not start" >&2; exit 1; }
  fi
  if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
    lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$PPD" -o PageSize=A4 ||
      { echo "$0: could not add the queue $QUEUE" >&2; exit 1; }
  fi
  ;;
stop)
  pid=$(cat "$state" 2>/dev/null)
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    # Not a child of this shell: wait until it is gone.
    i=0
    while [ $i -lt 40 ] && kill -0 "$pid" 2>/dev/null; do sleep 0.25; i=$((i + 1)); done
  fi
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start|stop STATEFILE" >&2
  exit 1
  ;;
esac
