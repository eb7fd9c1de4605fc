#!/bin/sh
# Installs the build in $1 under the prefix /usr/local into a temporary DESTDIR, compares the
# files put there with the list $2 (paths below the prefix), and runs the installed plovik-find
# on the sample files, so that a program that only works from its build folder shows up.
set -eu
build=$1 expected=$2 examples=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr/local >/dev/null
(cd "$dest/usr/local" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$dest/list"
diff -u "$expected" "$dest/list"
hits=$("$dest/usr/local/bin/plovik-find" "$examples" Plovik)
[ -n "$hits" ] || { echo "the installed plovik-find found nothing in $examples"; exit 1; }
