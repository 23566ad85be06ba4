#!/usr/bin/env bash
# The test classes of a folder share one program, so two of its test sources that each define an
# inline function or class member of the same name outside an anonymous namespace would silently
# share one of the two definitions. Fails, naming both sources, when a program's objects define
# the same weak symbol from two different test sources.
#
#   tests/one_definition.sh <build folder>
set -euo pipefail
build="$(cd "${1:?usage: $0 <build folder>}" && pwd)"
status=0
for program in "$build"/tests/bin/*_tests; do
    # The objects the program is linked from, as the build knows them (not stale ones beside them).
    mapfile -t objects < <(ninja -C "$build" -t query "tests/bin/$(basename "$program")" |
        awk '/^  input:/ { take = 1; next } /^  outputs:/ { take = 0 } take && $1 ~ /\.o$/ { print $1 }')
    [ ${#objects[@]} -gt 1 ] || continue
    for obj in "${objects[@]}"; do
        # Weak symbols whose line information points into a test source of the folder, less those of
        # the standard library and Qt, whose inlined code is attributed to the source that uses it.
        nm --defined-only -l -C "$build/$obj" | awk -F '\t' \
            '$1 ~ / [WVu] / && $2 ~ /\/tst_[^\/]*\.cpp:[0-9]+$/ {
                 name = substr($1, index($1, " ") + 3)
                 if (name ~ /^(std::|__gnu_cxx::|Qt|Q[A-Z])/) next
                 sub(/:[0-9]+$/, "", $2); gsub(/ /, "_", name)
                 # One spelling per file: "build/../tests/x.cpp" is "tests/x.cpp".
                 while (sub(/\/[^\/]+\/\.\.\//, "/", $2)) {}
                 print name, $2 }'
    done | sort -u |
        awk -v program="$(basename "$program")" '
        { if ($1 in file && file[$1] != $2) { print program ": " $1 " is defined in " file[$1] " and " $2; bad = 1 }
          file[$1] = $2 }
        END { exit bad }' || status=1
done
exit $status
