#!/bin/sh
# Builds the Debian package of the build in $1 into a temporary folder and checks it: the files
# of the list $2 under /usr, the dependencies that the programs need to start and to show
# Japanese text, and Debian's package checker $3, which must report no error and no warning.
set -eu
build=$1 expected=$2 lintian=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
deb=$(ls "$out"/plovik_*_amd64.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | LC_ALL=C sort \
  >"$out/list"
diff -u "$expected" "$out/list"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins qt6-translations-l10n \
  fonts-ipafont-gothic; do
  case ", $depends," in
    *", $package "* | *", $package,"*) ;;
    *) echo "Depends lacks $package: $depends"; exit 1 ;;
  esac
done
# Informational tags are shown too, but only errors and warnings fail.
"$lintian" --display-info --fail-on error,warning "$deb"
