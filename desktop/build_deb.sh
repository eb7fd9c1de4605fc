#!/bin/sh
# Builds the Debian package of the build folder $1 into the folder $2, the same bytes from the
# same sources: every time stamp is the change log's date, and the files that cpack writes itself
# get the modes of the umask that Debian's own package builds use.
set -eu
build=$1 out=$2
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$(dirname "$0")/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
umask 022
cpack --config "$build/CPackConfig.cmake" -B "$out"
