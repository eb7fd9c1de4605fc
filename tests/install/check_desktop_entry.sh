#!/bin/sh
# Writes the menu entry $2 for programs in several bin folders with the script $3, as an install
# under each prefix does, and checks that Exec and TryExec name the program so that the desktop
# finds it, and that the validator $1 accepts each entry as it stands.
set -eu
validate=$1 source=$2 script=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
check() {
  entry="$out/org.plovik.plovik.desktop"
  cmake -DSOURCE="$source" -DDESTINATION="$entry" -DBIN_FOLDER="$1" -P "$script"
  lines=$(grep -E '^(Try)?Exec=' "$entry")
  expected=$(printf 'TryExec=%s\nExec=%s' "$2" "$3")
  [ "$lines" = "$expected" ] || { printf '%s:\n%s\nnot\n%s\n' "$1" "$lines" "$expected"; exit 1; }
  remarks=$("$validate" "$entry" 2>&1) || { echo "$1: $remarks"; exit 1; }
  [ -z "$remarks" ] || { echo "$1: $remarks"; exit 1; }
}
check /usr/bin Plovik Plovik
check /usr/local/bin/ Plovik Plovik
check /opt/plovik/bin /opt/plovik/bin/Plovik /opt/plovik/bin/Plovik
check '/opt/my apps/bin' '/opt/my apps/bin/Plovik' '"/opt/my apps/bin/Plovik"'
check '/opt/a"b$c\d%e/bin' '/opt/a"b$c\\d%e/bin/Plovik' '"/opt/a\\"b\\$c\\\\d%%e/bin/Plovik"'
