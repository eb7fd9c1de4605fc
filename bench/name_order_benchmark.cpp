// Sorting a folder's names without regard to case, as a large folder's listing does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bench/collection_file_generator.h"
#include "bench/random.h"
#include "platform/name_order.h"

namespace plovik {
namespace {

// The names of a real-shaped collection, sharing long prefixes, in the scattered order that a
// folder's read gives; with `mixedCase`, every other name in capitals.
std::vector<std::string> folderNames(std::size_t count, bool mixedCase) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = bench::collectionFileName(i);
        if (mixedCase && i % 2 == 1) {
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char byte) { return byte >= 'a' && byte <= 'z' ? byte - 32 : byte; });
        }
        names.push_back(std::move(name));
    }
    bench::Random random(19);
    for (std::size_t i = names.size(); i > 1; --i) {
        std::swap(names[i - 1], names[random.below(i)]);
    }
    return names;
}

template <typename Name>
void sortNames(benchmark::State& state, bool mixedCase) {
    const std::vector<std::string> listed =
        folderNames(static_cast<std::size_t>(state.range(0)), mixedCase);
    for (auto _ : state) {
        // Making the list is the folder read's work, not the sort's.
        state.PauseTiming();
        std::vector<Name> names(listed.begin(), listed.end());
        state.ResumeTiming();
        sortNamesIgnoringCase(names);
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listed.size()));
}

// A folder's listing sorts views of its names; a run's hits are sorted as strings.
void sortViews(benchmark::State& state, bool mixedCase) {
    sortNames<std::string_view>(state, mixedCase);
}

void sortStrings(benchmark::State& state, bool mixedCase) {
    sortNames<std::string>(state, mixedCase);
}

BENCHMARK_CAPTURE(sortViews, Collection, false)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortViews, MixedCase, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortStrings, Collection, false)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plovik

BENCHMARK_MAIN();
