#!/bin/sh
# Renders each manual page given as Debian's man does, under the C locale (ASCII) and under a
# Japanese UTF-8 one, and fails on any warning. The Japanese locale is compiled into a temporary
# folder, so that the system need not have it.
set -eu
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
for page in "$@"; do
  for lang in C ja_JP.UTF-8; do
    warnings=$(LOCPATH=$locales LANG=$lang LC_ALL=$lang MANWIDTH=80 \
      man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page under $lang:"; echo "$warnings"; exit 1; }
  done
done
