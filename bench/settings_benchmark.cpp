// Loading a settings file of many sections, as the window does three times at each start.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "settings/app_settings.h"

namespace plovik {
namespace {

// A file of `sections` sections of a few keys each, with the program's own sections last.
std::string manySections(std::int64_t sections) {
    std::string text;
    for (std::int64_t i = 0; i < sections; ++i) {
        const std::string number = std::to_string(i);
        text += "[section" + number + "]\r\nkey" + number + "=value\r\nother=1\r\n\r\n";
    }
    return text + "[window]\r\nHeight=480\r\n\r\n[dir]\r\ndirectry=/\r\n\r\n";
}

void loadManySections(benchmark::State& state) {
    char folder[] = "/tmp/plovik-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/Plovik.ini";
    std::ofstream(path, std::ios::binary) << manySections(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadMainSettings(path));
    }
    state.SetComplexityN(state.range(0));
    unlink(path.c_str());
    rmdir(folder);
}
BENCHMARK(loadManySections)
    ->RangeMultiplier(4)
    ->Range(500, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plovik

BENCHMARK_MAIN();
