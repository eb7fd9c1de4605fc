#!/bin/sh
# Builds the Debian package of the build in $1 as make deb does, twice, in two folders and under
# two umasks, and checks that both are the same bytes; then checks one: the files of the list $2
# under /usr, every folder 0755 and every file 0644 or 0755, the dependencies that the programs
# need to start and to show Japanese text, and Debian's package checker $3, which must report no
# error and no warning.
set -eu
build=$1 expected=$2 lintian=$3
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for mask in 002 077; do
  mkdir "$out/$mask"
  (umask $mask && sh "$here/../../desktop/build_deb.sh" "$build" "$out/$mask") >"$out/log" 2>&1 ||
    { cat "$out/log"; exit 1; }
done
deb=$(ls "$out"/002/plovik_*_amd64.deb)
cmp "$deb" "$out"/077/plovik_*_amd64.deb
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | LC_ALL=C sort \
  >"$out/list"
diff -u "$expected" "$out/list"
modes=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$modes" ] || { echo "entries of other modes:"; echo "$modes"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins qt6-translations-l10n \
  fonts-ipafont-gothic; do
  case ", $depends," in
    *", $package "* | *", $package,"*) ;;
    *) echo "Depends lacks $package: $depends"; exit 1 ;;
  esac
done
case ", $(dpkg-deb -f "$deb" Suggests)," in
  *", qt6-wayland,"*) ;;
  *) echo "Suggests lacks qt6-wayland"; exit 1 ;;
esac
# Informational tags are shown too, but only errors and warnings fail.
"$lintian" --display-info --fail-on error,warning "$deb"
