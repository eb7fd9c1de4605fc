// Differential fuzzing of the header scanner: skipping ahead must never change the answer, nor
// must the size of the blocks the file arrives in.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_source.h"
#include "search/header_scanner.h"

namespace {

using plovik::FieldSet;
using plovik::HeaderScanner;

bool scan(const std::string& file, const std::string& key, FieldSet enabled,
          HeaderScanner::Mode mode, std::size_t blockSize) {
    HeaderScanner scanner([&key] { return std::optional(key); }, mode);
    plovik::testing::MemorySource source(file, blockSize);
    return scanner.scan(source, enabled);
}

}  // namespace

// Input: three bytes of enabled fields, one byte of key length, the key, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const FieldSet enabled(static_cast<unsigned long>(data[0] | data[1] << 8 | data[2] << 16));
    const std::size_t keyLength = std::min<std::size_t>(data[3] % 16, size - 4);
    const std::string key(reinterpret_cast<const char*>(data) + 4, keyLength);
    const std::string file(reinterpret_cast<const char*>(data) + 4 + keyLength,
                           size - 4 - keyLength);

    const bool expected = scan(file, key, enabled, HeaderScanner::Mode::ByteByByte, 1);
    const std::size_t blockSize = 1 + file.size() % 7;
    if (scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, blockSize) != expected ||
        scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, file.size() + 1) != expected) {
        std::abort();
    }
    return 0;
}
