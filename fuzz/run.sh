#!/usr/bin/env bash
# Runs each fuzz target of the build folder $1 for FUZZ_SECONDS (default 60) over a copy of its seeds.
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
for seeds in "$here"/corpus/*/; do
  name=$(basename "$seeds")
  work="$build/corpus/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  "$build/fuzz/$name" -max_total_time="$seconds" "$work" "$seeds"
done
