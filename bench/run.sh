#!/bin/sh
# Times plovik-find against its peers (grep -rlF, ripgrep, ugrep) and against a plain read of
# every file (bench/read_files.cpp) with one thread, as many threads as cores and 16 threads, on
# three folders: 20,000 files of 2 to 200 KB, and collections of 20,000 and 100,000 small
# header-dense files shaped like real ones. The page cache is warm, then dropped before every
# command (as root). The main window's own search is timed against plovik-find on both
# collections. Then the memory plovik-find holds in one very large file and how soon the window
# hears a close request inside it, and the scanner's own benchmark. Last, a tree of 100,000
# such files in 1,000 folders of varying depth: plovik-find -r and the window's search with its
# subfolder option against rg, and the listing alone against find. Each warm folder, the tree too,
# is searched again pinned to half the cores (taskset), by default and with -j 1, 2, half the
# cores, the cores and 16, the default against the best of them. Then the open calls per file of
# plovik-find -r over the tree against plovik-find over a flat collection of as many files
# (strace). The plain read checks that it reads into page-aligned memory, as plovik-find does.
# Then search as you type in the window on both collections against the same search by the
# button, and what a keystroke during a typed run costs. Every section above reads every file
# (plovik-find --no-cache, and the window likewise); last, the header library on both
# collections, in the bench's own cache folder BUILD_FOLDER/cache: plovik-find and the window
# over an unchanged collection, warm and cold, after 1% of the files changed, and the first
# search, which fills it; with its size and the memory it takes.
# A section after the build folder runs alone, over FILES files (to try its figures on small
# folders): "tree" the tree's times, "pinned" the pinned searches of a collection and the tree,
# "opens" the open calls; "wide" the main window showing a folder of 100,000 subfolders and one
# of 100,000 data files; "typing" search as you type on both collections, against the button;
# "library" the header library's figures.
# Usage: bench/run.sh BUILD_FOLDER [tree|pinned|opens [FILES] | wide | typing | library]
set -eu

build=${1:?usage: bench/run.sh BUILD_FOLDER [tree|pinned|opens [FILES] | wide | typing | library]}
section=${2:-all}
tree_files=${3:-100000}
find_tool="$build/tools/plovik-find"
window_tool="$build/bench/window_search"
folder_tool="$build/bench/window_folder"
typing_tool="$build/bench/window_typing"
measure="$build/bench/measure"
make_corpus="$build/bench/make_corpus"
corpus="$build/corpus"
collection="$build/collection"
collection_large="$build/collection-100k"
tree="$build/tree-$tree_files"
large="$build/large"
wide_count=100000
wide_folders="$build/subfolders-100k"
wide_files="$build/data-files-100k"
key="PlovikNoSuchKey"  # no file holds it, so every file is read to its end
rounds=9               # the machine may be shared: more rounds steady the medians
cores=$(nproc)
half=$((cores > 1 ? cores / 2 : 1))
pinned_cpus="0-$((half - 1))"
export LC_ALL=C # grep's fastest mode
# The header library of the bench's searches, apart from the user's own; the folder must be
# absolute to count.
XDG_CACHE_HOME="$(cd "$build" && pwd)/cache"
export XDG_CACHE_HOME
library="$XDG_CACHE_HOME/Plovik"
mkdir -p "$XDG_CACHE_HOME"
figures=$(mktemp)
trap 'rm -f "$figures" "$figures".*' EXIT

# Each folder is written once and reused until the generator changes; the marker is written
# last, so a cut run starts over.
make_folder() { # FOLDER MODE COUNT DESCRIPTION
    if [ ! "$1.done" -nt "$make_corpus" ]; then
        echo "Writing $4 into $1 ..."
        rm -rf "$1"
        "$make_corpus" "$2" "$1" "$3"
        touch "$1.done"
    fi
}
# The collection of COUNT files: those of the whole bench under their own names.
collection_of() { # COUNT
    case $1 in
    20000) echo "$collection" ;;
    100000) echo "$collection_large" ;;
    *) echo "$build/collection-$1" ;;
    esac
}

if [ "$section" != wide ] && [ "$section" != typing ] && [ "$section" != library ]; then
    make_folder "$tree" tree "$tree_files" "a tree of $tree_files small files in 1,000 folders"
fi
case $section in
typing | library)
    make_folder "$collection" collection 20000 "a collection of 20,000 small files"
    make_folder "$collection_large" collection 100000 "a collection of 100,000 small files" ;;
pinned | opens)
    make_folder "$(collection_of "$tree_files")" collection "$tree_files" \
        "a collection of $tree_files small files" ;;
esac
if [ "$section" = all ]; then
    make_folder "$corpus" folder 20000 "the corpus (20,000 files of 2 to 200 KB)"
    make_folder "$collection" collection 20000 "a collection of 20,000 small files"
    make_folder "$collection_large" collection 100000 "a collection of 100,000 small files"
fi
if [ "$section" = all ] && [ ! "$large.done" -nt "$make_corpus" ]; then
    echo "Writing a 1 GiB data file into $large ..."
    rm -rf "$large"
    mkdir -p "$large"
    "$make_corpus" file "$large/large.tav" 1073741824
    touch "$large.done"
fi

# Dropping the page cache needs root; without it the cold rounds are left out.
can_drop_cache() {
    [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]
}
drop_cache() {
    sync
    echo 1 >/proc/sys/vm/drop_caches
}

# plovik-find, grep and their peers exit with 1 when they find nothing, as the key here makes
# them: only another status fails the bench.
none_found() {
    [ $? -eq 1 ]
}

# The windows are drawn on a virtual display, as make screenshots does.
window() {
    xvfb-run -a -s "-screen 0 1280x1024x24" "$window_tool" "$@" 2>/dev/null
}

# Runs one command of the comparison over FOLDER and prints "wall user system peak" in seconds
# and KiB: for the window, those of its search alone, from Enter until the progress window hides,
# then the time it took to show the folder.
run_once() { # NAME FOLDER
    if [ "$cold" = yes ]; then
        drop_cache
    fi
    case $1 in
    find) "$measure" "$figures" "$find_tool" --no-cache "$2" "$key" >/dev/null || none_found ;;
    find1) "$measure" "$figures" "$find_tool" --no-cache -j1 "$2" "$key" >/dev/null || none_found ;;
    findr) "$measure" "$figures" "$find_tool" --no-cache -r "$2" "$key" >/dev/null || none_found ;;
    listr) "$measure" "$figures" "$find_tool" --no-cache -r "$2" "" >/dev/null ;;
    findtype) "$measure" "$figures" find "$2" -type f >/dev/null ;;
    grep) "$measure" "$figures" grep -rlF -e "$key" "$2" >/dev/null || [ $? -eq 1 ] ;;
    rg) "$measure" "$figures" rg -lF -uuu -a -e "$key" "$2" >/dev/null || [ $? -eq 1 ] ;;
    ugrep) "$measure" "$figures" ugrep -rlF -U -e "$key" "$2" >/dev/null || [ $? -eq 1 ] ;;
    read1) "$measure" "$figures" "$build/bench/read_files" "$2" >/dev/null ;;
    readN) "$measure" "$figures" "$build/bench/read_files" -j "$cores" "$2" >/dev/null ;;
    read16) "$measure" "$figures" "$build/bench/read_files" -j 16 "$2" >/dev/null ;;
    pinned_default)
        "$measure" "$figures" taskset -c "$pinned_cpus" "$find_tool" --no-cache $pinned_flags \
            "$2" "$key" >/dev/null || none_found ;;
    pinned_*)
        "$measure" "$figures" taskset -c "$pinned_cpus" "$find_tool" --no-cache $pinned_flags \
            "-j${1#pinned_}" "$2" "$key" >/dev/null || none_found ;;
    libfind) "$measure" "$figures" "$find_tool" "$2" "$key" >/dev/null || none_found ;;
    libfill)
        rm -rf "$library"
        "$measure" "$figures" "$find_tool" "$2" "$key" >/dev/null || none_found ;;
    libchanged)
        change_next_files
        "$measure" "$figures" "$find_tool" "$2" "$key" >/dev/null || none_found ;;
    libpinned)
        "$measure" "$figures" taskset -c "$pinned_cpus" "$find_tool" "$2" "$key" >/dev/null ||
            none_found ;;
    readpinned)
        "$measure" "$figures" taskset -c "$pinned_cpus" "$build/bench/read_files" -j "$half" \
            "$2" >/dev/null ;;
    libwindow)
        window "$2" "$key" | awk '{ print $2, $3, $4, $6, $1 }'
        return ;;
    libwindowfill)
        rm -rf "$library"
        window "$2" "$key" | awk '{ print $2, $3, $4, $6, $1 }'
        return ;;
    window)
        window --no-cache "$2" "$key" | awk '{ print $2, $3, $4, $6, $1 }'
        return ;;
    windowr)
        window --no-cache -r "$2" "$key" | awk '{ print $2, $3, $4, $6, $1 }'
        return ;;
    esac
    awk '{ print $1 / 1e9, $2 / 1e6, $3 / 1e6, $4 }' "$figures"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

label_of() {
    case $1 in
    find) echo "plovik-find" ;;
    find1) echo "plovik-find -j1" ;;
    findr) echo "plovik-find -r" ;;
    listr) echo "plovik-find -r, no key" ;;
    findtype) echo "find -type f" ;;
    grep) echo "grep -rlF" ;;
    rg) echo "rg -lF -uuu -a" ;;
    ugrep) echo "ugrep -rlF -U" ;;
    read1) echo "read, 1 thread" ;;
    readN) echo "read, $cores threads" ;;
    read16) echo "read, 16 threads" ;;
    window) echo "window search" ;;
    libfind) echo "find, library" ;;
    libfill) echo "find, filling it" ;;
    libchanged) echo "find, 1% changed" ;;
    libpinned) echo "pinned find, lib." ;;
    readpinned) echo "pinned read, -j$half" ;;
    libwindow) echo "window, library" ;;
    libwindowfill) echo "window, filling it" ;;
    windowr) echo "window, subfolders" ;;
    pinned_default) echo "pinned${pinned_flags:+ $pinned_flags}, default" ;;
    pinned_*) echo "pinned${pinned_flags:+ $pinned_flags} -j${1#pinned_}" ;;
    esac
}

# Runs the commands in turn, ROUNDS times over, so that a load elsewhere on the machine falls on
# all of them alike, after one warm-up each that fills the page cache (none when cold); then
# prints a line per command with the medians, and keeps them in the variables wall_NAME, cpu_NAME
# and peak_NAME.
compare() { # FOLDER ROUNDS NAME...
    folder=$1 count=$2
    shift 2
    for name in "$@"; do
        if [ "$cold" = no ]; then
            run_once "$name" "$folder" >/dev/null
        fi
        : >"$figures.$name"
    done
    round=0
    while [ $round -lt "$count" ]; do
        for name in "$@"; do
            run_once "$name" "$folder" >>"$figures.$name"
        done
        round=$((round + 1))
    done
    files=$(find "$folder" -type f | wc -l)
    echo
    echo "$folder: $files files, $(du -sh "$folder" | cut -f1), page cache $cache;" \
        "medians of $count interleaved rounds"
    echo "                     wall s   user us/file   system us/file   peak MiB"
    for name in "$@"; do
        wall=$(cut -d' ' -f1 "$figures.$name" | median)
        user=$(cut -d' ' -f2 "$figures.$name" | median)
        sys=$(cut -d' ' -f3 "$figures.$name" | median)
        peak=$(cut -d' ' -f4 "$figures.$name" | median)
        cpu=$(awk '{ print $2 + $3 }' "$figures.$name" | median)
        eval "wall_$name=$wall cpu_$name=$cpu peak_$name=$peak"
        awk -v l="$(label_of "$name")" -v w="$wall" -v u="$user" -v s="$sys" -v n="$files" \
            -v p="$peak" 'BEGIN {
                printf "  %-18s %7.3f   %12.1f   %14.1f   %8.1f\n", l, w, u * 1e6 / n,
                       s * 1e6 / n, p / 1024
            }'
        if [ "$name" = window ]; then
            choose=$(cut -d' ' -f5 "$figures.$name" | median)
        fi
    done
    rm -f "$figures".*
}

# TEXT A B LIMIT [CPU_A CPU_B]: the ratio A / B of wall-clock times, with whether the limit is
# met, and the ratio of CPU times, which a load elsewhere on the machine disturbs less.
ratio() {
    awk -v t="$1" -v a="$2" -v b="$3" -v m="$4" -v ca="${5:-}" -v cb="${6:-}" 'BEGIN {
        r = a / b
        printf "  %-40s %5.2fx", t ":", r
        if (ca != "") printf " (CPU %.2fx)", ca / cb
        if (m != "") printf " (required: at most %.2fx: %s)", m, r <= m ? "met" : "NOT MET"
        printf "\n"
    }'
}

# NAME_A NAME_B LIMIT TEXT
compare_ratio() {
    eval "ratio \"\$4\" \"\$wall_$1\" \"\$wall_$2\" \"\$3\" \"\$cpu_$1\" \"\$cpu_$2\""
}

# The ratios that every warm folder must meet.
engine_ratios() {
    compare_ratio find rg 0.90 "plovik-find / rg"
    compare_ratio find readN 1.15 "plovik-find / read, $cores threads"
    compare_ratio find find1 "" "plovik-find / plovik-find -j1"
    compare_ratio find grep "" "plovik-find / grep -rlF"
    compare_ratio find ugrep "" "plovik-find / ugrep -rlF -U"
}

# FOLDER ROUNDS [FLAGS]: plovik-find pinned to half the cores, as under a container's or a batch
# system's limit, by default and with each thread count worth trying; the default must come
# within 5% of the best of them.
pinned_figures() {
    pinned_flags=${3:-}
    counts=$(printf '%s\n' 1 2 "$half" "$cores" 16 | sort -un)
    names=pinned_default
    for count in $counts; do
        names="$names pinned_$count"
    done
    echo
    echo "pinned to $half of $cores cores (taskset -c $pinned_cpus):"
    compare "$1" "$2" $names
    best=
    for count in $counts; do
        eval "wall=\$wall_pinned_$count cpu=\$cpu_pinned_$count"
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$wall best_cpu=$cpu best_count=$count
        fi
    done
    ratio "pinned: default / the best, -j$best_count" "$wall_pinned_default" "$best" 1.05 \
        "$cpu_pinned_default" "$best_cpu"
}

# FOLDER [FLAGS]: the open and openat calls of a plovik-find run, of all its threads.
open_calls() {
    folder=$1
    shift
    strace -f -c -o "$figures" -e trace=openat,open "$find_tool" --no-cache "$@" "$folder" "$key" \
        >/dev/null || none_found
    awk '$NF == "openat" || $NF == "open" { calls += $4 } END { print calls + 0 }' "$figures"
}

# A tree must cost no more opens per file than a flat folder: each file opened from its own
# folder, not its folder opened again for it.
opens_figures() {
    flat=$(collection_of "$tree_files")
    tree_calls=$(open_calls "$tree" -r)
    flat_calls=$(open_calls "$flat")
    tree_count=$(find "$tree" -type f | wc -l)
    flat_count=$(find "$flat" -type f | wc -l)
    echo
    echo "open calls per file (strace -c -f -e trace=openat,open), page cache $cache:"
    echo "                     calls     files   per file"
    awk -v l="plovik-find -r" -v c="$tree_calls" -v n="$tree_count" \
        'BEGIN { printf "  %-18s %7d   %7d   %8.3f\n", l, c, n, c / n }'
    awk -v l="plovik-find, flat" -v c="$flat_calls" -v n="$flat_count" \
        'BEGIN { printf "  %-18s %7d   %7d   %8.3f\n", l, c, n, c / n }'
    ratio "per file, plovik-find -r / flat" "$(awk -v c="$tree_calls" -v n="$tree_count" \
        'BEGIN { print c / n }')" "$(awk -v c="$flat_calls" -v n="$flat_count" \
        'BEGIN { print c / n }')" 1.10
}

# The tree's figures: an empty key lists every candidate without reading a file, which is the
# listing alone, names printed as find prints them.
tree_figures() {
    [ -z "$("$find_tool" --no-cache -r "$tree" "$key")" ] ||
        { echo "plovik-find found the key that no file holds" >&2; exit 1; }
    compare "$tree" 5 findr windowr rg listr findtype
    compare_ratio findr rg 1.20 "plovik-find -r / rg"
    compare_ratio windowr rg 1.20 "window, subfolders / rg"
    compare_ratio listr findtype 1.20 "listing alone / find -type f"
}

# A folder of COUNT empty entries: subfolders (mkdir) or data files (touch). Made once and kept:
# removing a hundred thousand folders takes minutes on some file systems.
make_wide() { # FOLDER COMMAND FORMAT
    if [ ! -e "$1.done" ]; then
        echo "Writing $wide_count entries into $1 ..."
        mkdir -p "$1"
        (cd "$1" && seq -f "$3" 0 $((wide_count - 1)) | tr '\n' '\0' | xargs -0 "$2")
        touch "$1.done"
    fi
}

# The window showing each wide folder, from the folder's choice until its lists are drawn.
wide_figures() {
    make_wide "$wide_folders" mkdir "Maker %06g"
    make_wide "$wide_files" touch "tune%06g.tav"
    echo
    echo "The window showing a wide folder, from its choice to the lists drawn; medians of 5 rounds"
    for folder in "$wide_folders" "$wide_files"; do
        : >"$figures"
        for _ in 1 2 3 4 5; do
            xvfb-run -a -s "-screen 0 1280x1024x24" "$folder_tool" "$folder" 2>/dev/null >>"$figures"
        done
        # One list or the other holds every entry (the folder list has the path's lines too).
        awk -v n=$wide_count '$3 < n && $4 < n {
            print "the window did not show every entry: " $0 > "/dev/stderr"; exit 1 }' "$figures"
        seconds=$(cut -d' ' -f1 "$figures" | median)
        cpu=$(cut -d' ' -f2 "$figures" | median)
        case $folder in
        "$wide_folders") text="a folder of $wide_count subfolders" ;;
        *) text="a folder of $wide_count data files" ;;
        esac
        awk -v t="$text" -v s="$seconds" -v c="$cpu" 'BEGIN {
            printf "  %-40s %6.3fs (CPU %.3fs) (required: at most 0.50s: %s)\n", t ":", s, c,
                   s <= 0.5 ? "met" : "NOT MET"
        }'
    done
    start_up_figures
}

# The window's start-up with a stored folder of 100,000 data files, from the windows' creation to
# the window shown, against a start-up with an empty folder plus the reading
# of the large one alone; interleaved rounds.
start_up_figures() {
    empty="$build/empty-folder"
    mkdir -p "$empty"
    : >"$figures"
    for _ in 1 2 3 4 5; do
        large_start=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$folder_tool" --start-up \
            "$wide_files" 2>/dev/null | cut -d' ' -f1)
        empty_start=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$folder_tool" --start-up \
            "$empty" 2>/dev/null | cut -d' ' -f1)
        listing=$("$folder_tool" --listing "$wide_files" | cut -d' ' -f1)
        echo "$large_start $empty_start $listing" >>"$figures"
    done
    awk '{ print $1 / ($2 + $3) }' "$figures" | median | awk -v n=$wide_count '{
        printf "  start-up with a stored folder of %d data files / (an empty one + its listing): %.2f (required: at most 1.10: %s)\n",
               n, $1, $1 <= 1.1 ? "met" : "NOT MET"
    }'
}

# Search as you type on each collection, warm: the typed search from its last keystroke (the
# pause not counted) against the same search by the button, and a keystroke during a typed run
# until the window has shown the stopped run's end.
typing_figures() {
    echo
    echo "Search as you type, warm; medians of 5 rounds"
    for folder in "$collection" "$collection_large"; do
        : >"$figures"
        for _ in 1 2 3 4 5; do
            xvfb-run -a -s "-screen 0 1280x1024x24" "$typing_tool" --no-cache "$folder" "$key" \
                2>/dev/null >>"$figures"
        done
        button=$(cut -d' ' -f1 "$figures" | median)
        typed=$(cut -d' ' -f2 "$figures" | median)
        stop=$(cut -d' ' -f3 "$figures" | median)
        files=$(find "$folder/" -type f | wc -l)
        echo "$folder: $files files; by the button ${button}s, typed ${typed}s"
        ratio "typed / by the button" "$typed" "$button" 1.20
        if [ "$folder" = "$collection_large" ]; then
            limit=0.010 required="required: at most 10 ms"
        else
            limit= required="required at 100,000 files only"
        fi
        awk -v s="$stop" -v m="$limit" -v r="$required" 'BEGIN {
            printf "  %-40s %5.1f ms (%s", "a keystroke during a run:", s * 1000, r
            if (m != "") printf ": %s", s <= m ? "met" : "NOT MET"
            printf ")\n"
        }'
    done
}

# Rewrites the next 1% of the files named in $figures.changes (a folder's files, shuffled once)
# with their own bytes, so that their identity changes while the collection stays the same, and
# takes them off the list: each round changes other files.
change_next_files() {
    changing=$((files_to_change / 100))
    head -z -n "$changing" "$figures.changes" |
        xargs -0 -I{} dd if={} of={} bs=1M conv=notrunc status=none
    tail -z -n +$((changing + 1)) "$figures.changes" >"$figures.rest"
    mv "$figures.rest" "$figures.changes"
    sync
}

# The ratio of NAME's time to that of the fastest plain read of the last comparison.
to_fastest_read() { # NAME LIMIT TEXT
    fastest=$(printf '%s %s\n' "$wall_read1" read1 "$wall_readN" readN "$wall_read16" read16 |
        sort -g | head -1 | cut -d' ' -f2)
    compare_ratio "$1" "$fastest" "$2" "$3 / the fastest plain read ($(label_of "$fastest"))"
}

# The header library over FOLDER in ROUNDS rounds (COLD_ROUNDS cold): plovik-find and the window
# judging an unchanged collection by the values kept, warm and cold, against the plain read;
# after 1% of the files changed; the first search, which fills the library, against one that
# reads every file; and what the library takes on disk and in memory.
library_figures() { # FOLDER ROUNDS COLD_ROUNDS
    rm -rf "$library"
    window "$1" "$key" >/dev/null
    if [ -n "$(find "$library" -name '*.lib' 2>/dev/null)" ]; then
        filled=met
    else
        filled="NOT MET"
    fi

    cold=no cache=warm
    compare "$1" "$2" libfind find readN rg libwindow window
    echo "  the window's first search fills the library (required: $filled)"
    compare_ratio libfind readN 0.20 "plovik-find / read, $cores threads"
    compare_ratio libfind rg "" "plovik-find / rg"
    compare_ratio libfind find "" "plovik-find / plovik-find --no-cache"
    compare_ratio libwindow readN 0.20 "window search / read, $cores threads"
    compare_ratio libwindow window "" "window search / window --no-cache"
    awk -v f="$peak_libfind" -v fn="$peak_find" -v w="$peak_libwindow" -v wn="$peak_window" \
        'BEGIN {
            printf "  peak resident memory, library / --no-cache: plovik-find %.1f / %.1f MiB" \
                   " (%.2fx), the window %.1f / %.1f MiB (%.2fx)\n",
                   f / 1024, fn / 1024, f / fn, w / 1024, wn / 1024, w / wn
        }'

    echo
    echo "pinned to $half of $cores cores (taskset -c $pinned_cpus):"
    compare "$1" "$2" libpinned readpinned
    compare_ratio libpinned readpinned "" "pinned: plovik-find / read, $half threads"

    if can_drop_cache; then
        cold=yes cache=dropped
        compare "$1" "$3" libfind read1 readN read16 libwindow
        to_fastest_read libfind 0.30 "plovik-find"
        to_fastest_read libwindow 0.30 "window search"
        cold=no cache=warm
    else
        echo
        echo "cold: skipped, needs root"
    fi

    files_to_change=$(find "$1" -type f | wc -l)
    find "$1" -type f -print0 | shuf -z >"$figures.changes"
    echo
    echo "1% of the files rewritten before every round, a different 1% each time:"
    compare "$1" "$2" libchanged readN
    compare_ratio libchanged readN 0.25 "plovik-find / read, $cores threads"

    echo
    echo "the library emptied before every round:"
    compare "$1" "$2" libfill find libwindowfill window
    compare_ratio libfill find 1.10 "the first search / plovik-find --no-cache"
    compare_ratio libwindowfill window 1.10 "the window's first search / window --no-cache"
    if can_drop_cache; then
        cold=yes cache=dropped
        compare "$1" "$3" libfill find libwindowfill window
        compare_ratio libfill find 1.10 "the first search / plovik-find --no-cache"
        compare_ratio libwindowfill window 1.10 "the window's first search / window --no-cache"
        cold=no cache=warm
    fi
    find "$library" -type f -printf '%s\n' | awk -v n="$files_to_change" '{ total += $1 } END {
        printf "  the library of %d files: %d bytes (%.1f MiB), %.1f bytes per file\n",
               n, total, total / 1048576, total / n
    }'
}

cold=no cache=warm
case $section in
typing)
    typing_figures
    exit 0 ;;
library)
    library_figures "$collection" $rounds 5
    library_figures "$collection_large" 5 3
    exit 0 ;;
tree)
    tree_figures
    exit 0 ;;
pinned)
    pinned_figures "$(collection_of "$tree_files")" 5
    pinned_figures "$tree" 5 -r
    exit 0 ;;
opens)
    opens_figures
    exit 0 ;;
wide)
    wide_figures
    exit 0 ;;
esac

[ -z "$("$find_tool" --no-cache "$collection" "$key")" ] ||
    { echo "plovik-find found the key that no file holds" >&2; exit 1; }
# Reads into memory off a page take longer, which would make every ratio to the floor look better
# than it is; read_files fails on one.
"$build/bench/read_files" "$collection" >/dev/null ||
    { echo "  the plain read's memory page-aligned (required: NOT MET)"; exit 1; }
echo "  the plain read's memory page-aligned (required: met)"

peers="find find1 grep rg ugrep read1 readN read16"

compare "$corpus" $rounds $peers
engine_ratios
pinned_figures "$corpus" $rounds

compare "$collection" $rounds $peers window
engine_ratios
compare_ratio window find 1.20 "window search / plovik-find"
pinned_figures "$collection" $rounds
find_20k=$wall_find window_20k=$wall_window

compare "$collection_large" 5 $peers window
engine_ratios
compare_ratio window find 1.20 "window search / plovik-find"
awk -v c="$choose" 'BEGIN {
    printf "  choosing the folder shows it in %.3fs (required: under 0.5s: %s)\n", c,
           c < 0.5 ? "met" : "NOT MET"
}'
awk -v f="$peak_find" -v w="$peak_window" 'BEGIN {
    printf "  peak resident memory: plovik-find %.1f MiB, the window %.1f MiB\n", f / 1024, w / 1024
}'
echo "  cost per file, 100,000 files against 20,000 (1.00x: it grows as the folder does):"
ratio "  plovik-find" "$wall_find" "$(awk -v t="$find_20k" 'BEGIN { print t * 5 }')" 1.10
ratio "  window search" "$wall_window" "$(awk -v t="$window_20k" 'BEGIN { print t * 5 }')" 1.10
pinned_figures "$collection_large" 5

if can_drop_cache; then
    cold=yes cache=dropped
    compare "$collection" 5 find find1 grep rg read1 readN read16 window
    fastest_read=$(printf '%s\n' "$wall_read1" "$wall_readN" "$wall_read16" | sort -g | head -1)
    ratio "plovik-find / the fastest plain read" "$wall_find" "$fastest_read" 1.20
    compare_ratio find rg "" "plovik-find / rg"
    compare_ratio window find 1.20 "window search / plovik-find"
    compare "$collection_large" 3 find read16 window
    compare_ratio find read16 "" "plovik-find / read, 16 threads"
    compare_ratio window find 1.20 "window search / plovik-find"
    cold=no cache=warm
else
    echo
    echo "cold: skipped, needs root"
fi

echo
"$measure" "$figures" "$find_tool" --no-cache "$large" "$key" >/dev/null || none_found
awk '{
    printf "1 GiB file: plovik-find holds at most %.1f MiB resident (required: under 32 MiB: %s)\n",
           $4 / 1024, $4 < 32 * 1024 ? "met" : "NOT MET"
}' "$figures"
window --no-cache "$large" "$key" 0.05 | awk '{
    printf "1 GiB file: the window heard a close request %.3fs late; the search ended %.3fs later\n",
           $7, $8
}'

tree_figures
pinned_figures "$tree" 5 -r
opens_figures

wide_figures
typing_figures
library_figures "$collection" $rounds 5
library_figures "$collection_large" 5 3

echo
echo "Scanner alone:"
"$build/bench/scanner_benchmark"

echo
echo "Settings file:"
"$build/bench/settings_benchmark"
