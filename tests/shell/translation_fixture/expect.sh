#!/bin/sh
# expect.sh STATUS LINE CHECK-ARGS...: runs the translation check and passes only when it ends
# with STATUS and prints LINE (empty: no line required), so a check that fails for another
# reason, or passes by accident, is caught.
want_status=$1; want_line=$2; shift 2
out=$("$@" 2>&1); status=$?
printf '%s\n' "$out"
[ "$status" -eq "$want_status" ] || { echo "expected status $want_status, got $status"; exit 1; }
[ -z "$want_line" ] || printf '%s\n' "$out" | grep -qxF "$want_line" || { echo "expected the line: $want_line"; exit 1; }
