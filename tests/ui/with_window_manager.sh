#!/bin/sh
# Runs a command on a virtual 1280x1024 display managed by openbox, so that windows get real
# frames and can be maximised. Used by the tests that need a window manager.
set -eu
if [ -z "${PLOVIK_IN_XVFB:-}" ]; then
    PLOVIK_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
openbox --sm-disable &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# openbox announces itself on the root window once it manages windows.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
