#!/bin/sh
# scripts/check-layers.sh on a small tree made here: includes that point down
# or stay in their folder pass; one that points up, a control that reaches
# into the calendar, and the command line reaching into the windows each fail
# with their line; the drawing shows the wrong arrow in red.
set -eu
layers_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/scripts" "$work/platform" "$work/calendar" "$work/output" "$work/cli" "$work/tests/app" \
  "$work/ui/controls" "$work/ui/document" "$work/ui/dialogs" "$work/ui/app"
cp "$layers_script" "$work/scripts/check-layers.sh"
header() { printf '#pragma once\n' > "$work/$1"; }
header platform/Platform_A.h
header calendar/Unit_Cal.h
header output/Output_Out.h
header ui/controls/TControl.h
header ui/document/Doc.h
header ui/dialogs/Dialog.h
header ui/app/Window.h
printf '#include "Platform_A.h"\n#include <QWidget>\n' > "$work/ui/controls/TControl.cpp"
printf '#include "Unit_Cal.h"\n#include "TControl.h"\n' > "$work/ui/document/Doc.cpp"
printf '#include "Doc.h"\n#include "../controls/TControl.h"\n#include "Dialog.moc"\n' > "$work/ui/dialogs/Dialog.cpp"
printf '#include "Dialog.h"\n#include "Output_Out.h"\n#include "Window.h"\n' > "$work/ui/app/Window.cpp"
printf '#include "Output_Out.h"\n#include "Unit_Cal.h"\n' > "$work/cli/main.cpp"
printf '#include "Window.h"\n#include "Platform_A.h"\n' > "$work/tests/app/tst_window.cpp"

out=$("$work/scripts/check-layers.sh") || fail "a clean tree: exit $?: $out"
[ -z "$out" ] || fail "a clean tree says: $out"

printf '#include "Platform_A.h"\n#include "Window.h"\n' > "$work/ui/dialogs/Up.cpp"
printf '#include "Unit_Cal.h"\n' > "$work/ui/controls/TCalendarPart.cpp"
printf '#include "../ui/controls/TControl.h"\n' > "$work/cli/Wrong.cpp"
status=0
out=$("$work/scripts/check-layers.sh" 2>/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "wrong includes: exit $status, expected 1"
echo "$out" | grep -qx "ui/dialogs/Up.cpp:2: includes ui/app/Window.h (ui/dialogs -> ui/app points up or across)" \
  || fail "upward line: $out"
echo "$out" | grep -qx "ui/controls/TCalendarPart.cpp:1: includes calendar/Unit_Cal.h (ui/controls -> calendar points up or across)" \
  || fail "control line: $out"
echo "$out" | grep -qx "cli/Wrong.cpp:1: includes ui/controls/TControl.h (cli -> ui/controls points up or across)" \
  || fail "command line: $out"
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "more than the three wrong includes: $out"

dot=$("$work/scripts/check-layers.sh" --dot)
echo "$dot" | grep -q '"ui/dialogs" -> "ui/app" \[ color=red, fontcolor=red, label="1"\];' || fail "red arrow: $dot"
echo "$dot" | grep -q '"ui/app" -> "ui/dialogs" \[ label="1"\];' || fail "arrow down: $dot"
echo "PASS"
