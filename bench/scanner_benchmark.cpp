// The header scanner alone, over a data file held in memory, in bytes per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/collection_file_generator.h"
#include "bench/data_file_generator.h"
#include "search/scanner/header_scanner.h"
#include "search/values/kept_values.h"
#include "support/memory_source.h"

namespace plovik {
namespace {

constexpr std::size_t kFileSize = 64 << 20;
constexpr std::size_t kBlockSize = 256 << 10;

void scanFile(benchmark::State& state, HeaderScanner::Mode mode) {
    const std::string file = bench::generateDataFile(7, kFileSize);
    const std::optional<std::string> key = "PlovikNoSuchKey";
    HeaderScanner scanner(mode);
    for (auto _ : state) {
        // Copying the file into the source is not the scanner's work.
        state.PauseTiming();
        testing::MemorySource source(file, kBlockSize);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scanner.scan(source, key, FieldSet().set()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Files of ordinary size, as in the corpus (or, with `collection`, small header-dense ones): here
// the headers at the start of each file weigh in. A key that no file holds in any form is told
// from the bytes alone; one that the music data holds has every file's headers read, and so has
// every file when its values are kept for the header library (`keep`).
void scanFiles(benchmark::State& state, bool collection, const char* keyText, bool keep = false) {
    std::vector<std::string> files;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < 500; ++i) {
        bytes += files
                     .emplace_back(collection ? bench::generateCollectionFile(i)
                                              : bench::generateCorpusFile(i))
                     .size();
    }
    const std::optional<std::string> key = keyText;
    HeaderScanner scanner;
    std::string values;
    KeptValuesRecorder recorder(values, nullptr);
    if (keep) {
        scanner.setListener(&recorder);
    }
    for (auto _ : state) {
        for (const std::string& file : files) {
            state.PauseTiming();
            testing::MemorySource source(file, kBlockSize);
            values.clear();
            state.ResumeTiming();
            benchmark::DoNotOptimize(scanner.scan(source, key, FieldSet().set()));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
}

BENCHMARK_CAPTURE(scanFile, SkipAhead, HeaderScanner::Mode::SkipAhead)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanFiles, Corpus, false, "PlovikNoSuchKey")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanFiles, Collection, true, "PlovikNoSuchKey")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanFiles, CollectionKeyInMusic, true, "[ceg]")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanFiles, CollectionKept, true, "PlovikNoSuchKey", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanFile, ByteByByte, HeaderScanner::Mode::ByteByByte)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plovik

BENCHMARK_MAIN();
