#!/usr/bin/env bash
# Compiles twin.js with the bytecode tool and removes the source, so only the
# twin can give the test its functions. The tool must exit 0 on success and
# 1 (not a crash) on a script that does not compile.
set -u
[ -n "${MXJSC:-}" ] || { echo "MXJSC is not set"; exit 1; }
"$MXJSC" twin.js
status=$?
[ $status -eq 0 ] || { echo "mxjsc twin.js exited with $status"; exit 1; }
[ -s twin.jsc ] || { echo "mxjsc wrote no twin.jsc"; exit 1; }
rm twin.js
"$MXJSC" broken.js broken.jsc 2>/dev/null
status=$?
[ $status -eq 1 ] || { echo "mxjsc broken.js exited with $status"; exit 1; }
exit 0
