#!/bin/sh
# Runs a validator, the command line given, and fails unless it passes and says nothing but that
# the file is valid: hints and pedantic remarks fail too.
set -u
out=$("$@" 2>&1) || { echo "$out"; exit 1; }
remarks=$(printf '%s\n' "$out" | grep -v '^✔ Validation was successful\.$')
[ -z "$remarks" ] || { echo "$remarks"; exit 1; }
