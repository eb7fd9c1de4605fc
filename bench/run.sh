#!/bin/sh
# Times plovik-find against grep -rlF and a plain read (bench/read_files.cpp) of the same corpus,
# measures the memory plovik-find holds while it searches one very large file, and runs the
# scanner's own benchmark. Usage: bench/run.sh BUILD_FOLDER
set -eu

build=${1:?usage: bench/run.sh BUILD_FOLDER}
find_tool="$build/tools/plovik-find"
corpus="$build/corpus"
large="$build/large"
key="PlovikNoSuchKey"  # no file holds it, so every file is read to its end
rounds=5
export LC_ALL=C        # grep's fastest mode

# The corpus is written once and reused until the generator changes; the marker is written last,
# so a cut run starts over.
make_corpus="$build/bench/make_corpus"
if [ ! "$build/corpus.done" -nt "$make_corpus" ]; then
    echo "Writing the corpus (20,000 files of 2 to 200 KB) into $corpus ..."
    rm -rf "$corpus"
    "$make_corpus" folder "$corpus" 20000
    touch "$build/corpus.done"
fi
if [ ! "$build/large.done" -nt "$make_corpus" ]; then
    echo "Writing a 1 GiB data file into $large ..."
    rm -rf "$large"
    mkdir -p "$large"
    "$make_corpus" file "$large/large.tav" 1073741824
    touch "$build/large.done"
fi

search() { "$find_tool" "$corpus" "$key"; }
grep_search() { grep -rlF -e "$key" "$corpus" || [ $? -eq 1 ]; }
plain_read() { "$build/bench/read_files" "$corpus"; }

# Nanoseconds that one run of the command takes, its output discarded.
time_once() {
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

median_seconds() {
    tr ' ' '\n' | grep . | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e9 }'
}

# One warm-up each fills the page cache; the rounds then alternate, so that a load elsewhere on
# the machine falls on all three alike.
for command in search grep_search plain_read; do
    "$command" >/dev/null
done
[ -z "$(search)" ] || { echo "plovik-find found the key that no file holds" >&2; exit 1; }
find_times="" grep_times="" read_times=""
round=0
while [ $round -lt $rounds ]; do
    find_times="$find_times $(time_once search)"
    grep_times="$grep_times $(time_once grep_search)"
    read_times="$read_times $(time_once plain_read)"
    round=$((round + 1))
done
find_s=$(echo "$find_times" | median_seconds)
grep_s=$(echo "$grep_times" | median_seconds)
read_s=$(echo "$read_times" | median_seconds)

echo
echo "Corpus: $(ls "$corpus" | wc -l) files, $(du -sh "$corpus" | cut -f1); median of $rounds rounds"
printf '  plovik-find      %7ss\n' "$find_s"
printf '  grep -rlF        %7ss\n' "$grep_s"
printf '  plain read       %7ss\n' "$read_s"
awk -v f="$find_s" -v g="$grep_s" -v r="$read_s" 'BEGIN {
    printf "  plovik-find / grep -rlF:    %.2fx (required: at most 1.00x: %s)\n", f / g,
           f <= g ? "met" : "NOT MET"
    printf "  plovik-find / plain read:   %.2fx\n", f / r
    printf "  grep -rlF / plain read:     %.2fx\n", g / r
}'

rss_kib=$("$build/bench/peak_memory" "$find_tool" "$large" "$key" | tail -n 1)
awk -v k="$rss_kib" 'BEGIN {
    printf "  1 GiB file: max resident %.1f MiB (required: under 32 MiB: %s)\n", k / 1024,
           k < 32 * 1024 ? "met" : "NOT MET"
}'

echo
echo "Scanner alone:"
"$build/bench/scanner_benchmark"

echo
echo "Settings file:"
"$build/bench/settings_benchmark"
