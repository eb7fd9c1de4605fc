// Writes sample libraries into a library folder over and over until it is killed, for the tests
// of a writer killed at any moment: library_writer FOLDER VARIANTS COUNT saves the variants (one
// letter each) of COUNT files in turn under the sample key. Tells that it has begun writing with
// one byte on its standard output.
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/library/header_library.h"
#include "support/sample_library.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const plovik::HeaderLibrary library(argv[1]);
    const std::string_view variants = argv[2];
    const std::size_t count = std::stoul(argv[3]);
    std::vector<std::unique_ptr<plovik::testing::SampleLibrary>> samples;
    for (const char variant : variants) {
        samples.push_back(std::make_unique<plovik::testing::SampleLibrary>(variant, count));
    }
    if (samples.empty() || ::write(STDOUT_FILENO, "", 1) != 1) {
        return 2;
    }
    for (std::size_t round = 0;; ++round) {
        library.save(plovik::testing::kSampleKey, samples[round % samples.size()]->files());
    }
}
