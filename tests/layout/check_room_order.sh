#!/bin/sh
# Each folder of search/ and ui/ includes only the folders after it in the order a search or a
# click passes through them (the README's Layout section). Prints every include that reaches back
# up, and fails if there is one.
# Usage: check_room_order.sh SOURCE_FOLDER
set -eu
cd "$1"
status=0
check() { # TOP ROOM...
    top=$1
    shift
    rank=0
    for room in "$@"; do
        rank=$((rank + 1))
        eval "rank_$room=$rank"
    done
    for room in "$@"; do
        own=$(eval "echo \$rank_$room")
        for file in $(git ls-files "$top/$room/*.h" "$top/$room/*.cpp"); do
            for used in $(sed -n "s|^#include \"$top/\([a-z_]*\)/.*|\1|p" "$file" | sort -u); do
                other=$(eval "echo \${rank_$used:-0}")
                if [ "$other" -eq 0 ] || [ "$other" -lt "$own" ]; then
                    echo "$file includes $top/$used/, which stands above $top/$room/"
                    status=1
                fi
            done
        done
    done
}
check search run report fields judging library values scanner candidates request
check ui start windows window_search browsing lists desktop widgets common
exit $status
