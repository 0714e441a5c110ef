#!/bin/sh
# Checks that the code's own includes point down the layers, never up.
#
#   check-layers.sh            lists every include that points to a higher layer;
#                              exit status 1 when there is one
#   check-layers.sh --dot      prints the drawing: Graphviz dot text of the
#                              arrows between the layers (upward ones red)
#   check-layers.sh --svg FILE renders that drawing to FILE with dot
#
# A file's layer is its folder. From the bottom:
#   platform (with platform/widgets and the built-in resources) < calendar
#   < store < output < ui/controls < ui/document < ui/dialogs < ui/storedialogs
#   < ui/workflows < ui/app
# cli sits beside the window layer above output (neither includes the other);
# tests, bench, tools and fuzz are on top and may include anything. The
# controls stand on the platform alone: what they need of the calendar, the
# store or the output the window that uses them hands in.
# Includes are by file name: "Name.h" means the file of that name in the
# including file's folder, else in the folder that holds it. Names no folder
# holds (generated files) are skipped.
set -eu
cd "$(dirname "$0")/.."

mode=check
svg=""
case "${1:-}" in
  "") ;;
  --dot) mode=dot ;;
  --svg)
    [ $# -eq 2 ] || { echo "check-layers.sh: --svg needs a file name" >&2; exit 1; }
    mode=dot
    svg=$2 ;;
  *) echo "check-layers.sh: unknown option $1 (--dot, --svg FILE)" >&2; exit 1 ;;
esac

files=$(find platform resources calendar store output ui cli tests bench tools fuzz \
          -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) 2>/dev/null | LC_ALL=C sort)

run() {
  printf '%s\n' "$files" | awk -v mode="$mode" '
function dirname(p,   i) { i = length(p); while (i > 0 && substr(p, i, 1) != "/") i--; return i > 0 ? substr(p, 1, i - 1) : "." }
function basename(p,   i) { i = length(p); while (i > 0 && substr(p, i, 1) != "/") i--; return substr(p, i + 1) }
function startswith(s, prefix) { return substr(s, 1, length(prefix)) == prefix }
# "a/b/../c/./d.h" -> "a/c/d.h"
function normalize(p,   parts, n, i, out, k, j, r) {
  n = split(p, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (k > 0) k--; continue }
    out[++k] = parts[i]
  }
  r = ""
  for (j = 1; j <= k; j++) r = r (j > 1 ? "/" : "") out[j]
  return r
}
function layer(p) {
  if (startswith(p, "platform/") || startswith(p, "resources/")) return "platform"
  if (startswith(p, "calendar/")) return "calendar"
  if (startswith(p, "store/")) return "store"
  if (startswith(p, "output/")) return "output"
  if (startswith(p, "cli/")) return "cli"
  if (startswith(p, "ui/controls/")) return "ui/controls"
  if (startswith(p, "ui/document/")) return "ui/document"
  if (startswith(p, "ui/dialogs/")) return "ui/dialogs"
  if (startswith(p, "ui/storedialogs/")) return "ui/storedialogs"
  if (startswith(p, "ui/workflows/")) return "ui/workflows"
  if (startswith(p, "ui/app/")) return "ui/app"
  if (startswith(p, "tests/")) return "tests"
  if (startswith(p, "bench/")) return "bench"
  if (startswith(p, "tools/")) return "tools"
  if (startswith(p, "fuzz/")) return "fuzz"
  return "ui/other"
}
function allowed(from, to) {
  if (from == to || group[from] == "top") return 1
  if (from == "ui/controls" && group[to] == "core") return to == "platform"
  if (group[to] == "core") return rank[to] < rank[from]
  if (group[from] == "ui" && group[to] == "ui") return rank[to] < rank[from]
  return 0
}
BEGIN {
  n = split("platform calendar store output", core, " ")
  for (i = 1; i <= n; i++) { rank[core[i]] = i; group[core[i]] = "core" }
  n = split("ui/controls ui/document ui/dialogs ui/storedialogs ui/workflows ui/app", ui, " ")
  for (i = 1; i <= n; i++) { rank[ui[i]] = 10 + i; group[ui[i]] = "ui" }
  rank["ui/other"] = 10; group["ui/other"] = "ui"
  rank["cli"] = 10; group["cli"] = "cli"
  n = split("tests bench tools fuzz", top, " ")
  for (i = 1; i <= n; i++) { rank[top[i]] = 100; group[top[i]] = "top" }
}
{ file[++count] = $0; known[$0] = 1; b = basename($0); holder[b] = (b in holder) ? holder[b] " " $0 : $0 }
END {
  bad = 0
  for (f = 1; f <= count; f++) {
    path = file[f]; from = layer(path); line = 0
    while ((getline text < path) > 0) {
      line++
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
      sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", text)
      name = substr(text, 1, index(text, "\"") - 1)
      target = normalize(dirname(path) "/" name)
      if (!(target in known)) {
        b = basename(name)
        if (!(b in holder)) continue
        # A name several folders hold resolves to the lowest of them.
        m = split(holder[b], found, " "); target = found[1]
        for (i = 2; i <= m; i++) if (rank[layer(found[i])] < rank[layer(target)]) target = found[i]
      }
      to = layer(target)
      if (from != to) arrows[from SUBSEP to]++
      if (!allowed(from, to)) {
        bad++
        up[from SUBSEP to] = 1
        if (mode == "check") printf "%s:%d: includes %s (%s -> %s points up or across)\n", path, line, target, from, to
      }
    }
    close(path)
  }
  if (mode == "dot") {
    print "digraph layers {"
    print "  rankdir=TB;"
    print "  node [shape=box, fontname=\"Helvetica\"];"
    for (key in arrows) {
      split(key, pair, SUBSEP)
      colour = (key in up) ? " color=red, fontcolor=red," : ""
      printf "  \"%s\" -> \"%s\" [%s label=\"%d\"];\n", pair[1], pair[2], colour, arrows[key] | "LC_ALL=C sort"
    }
    close("LC_ALL=C sort")
    print "}"
    exit 0
  }
  if (bad > 0) { printf "%d include(s) point to a higher layer or across\n", bad > "/dev/stderr"; exit 1 }
}'
}

if [ -n "$svg" ]; then
  command -v dot >/dev/null || { echo "check-layers.sh: dot is not installed (Debian package graphviz)" >&2; exit 1; }
  drawing=$(run)
  printf '%s\n' "$drawing" | dot -Tsvg -o "$svg"
else
  run
fi
