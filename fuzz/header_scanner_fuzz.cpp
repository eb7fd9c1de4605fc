// Differential fuzzing of the header scanner in memory: skipping ahead must never change the
// answer, nor must the size of the blocks the file arrives in, nor letting go of the head of a
// long value (reached here with a held-value limit just above the longest header word).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scanner_input.h"
#include "search/scanner/header_scanner.h"
#include "support/memory_source.h"

namespace {

using plovik::HeaderScanner;

constexpr std::size_t kSmallHeldValueLimit = 1;  // raised just above the longest header word

bool scan(const plovik::fuzz::ScannerInput& input, HeaderScanner::Mode mode, std::size_t blockSize,
          std::size_t heldValueLimit = HeaderScanner::kHeldValueLimit) {
    HeaderScanner scanner(mode, heldValueLimit);
    plovik::testing::MemorySource source(input.file, blockSize);
    return scanner.scan(source, input.key, input.enabled);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<plovik::fuzz::ScannerInput> input =
        plovik::fuzz::decodeScannerInput(data, size);
    if (!input) {
        return 0;
    }
    const std::size_t whole = input->file.size() + 1;
    const std::size_t blockSize = 1 + input->file.size() % 7;
    const bool expected = scan(*input, HeaderScanner::Mode::ByteByByte, 1);
    if (scan(*input, HeaderScanner::Mode::SkipAhead, blockSize) != expected ||
        scan(*input, HeaderScanner::Mode::SkipAhead, whole) != expected ||
        scan(*input, HeaderScanner::Mode::SkipAhead, blockSize, kSmallHeldValueLimit) != expected ||
        scan(*input, HeaderScanner::Mode::ByteByByte, whole, kSmallHeldValueLimit) != expected) {
        std::abort();
    }
    return 0;
}
