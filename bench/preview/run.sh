#!/bin/sh
# The main window's figures. Usage: bench/preview/run.sh [PHOTO.jpg]
set -eu
cd "$(dirname "$0")/../.."
bin=build/bench/preview/lumisto-bench-preview
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bin" "$@"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The first start makes the account (folders, database, settings file).
"$bin" --home "$home" --startup "$(date +%s%3N)" >/dev/null
times=""
for i in 1 2 3 4 5; do
  times="$times $("$bin" --home "$home" --startup "$(date +%s%3N)")"
done
median=$(echo $times | tr ' ' '\n' | sort -n | sed -n 3p)
echo "start -> first sheet shown (existing account): median $median ms of 5 starts ($times )"
