// Differential fuzzing of the header scanner: skipping ahead must never change the answer, nor
// must the size of the blocks the file arrives in, nor letting go of the head of a long value
// (reached here with a held-value limit just above the longest header word), nor reading the
// file from a folder in a search run.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "search/header_scanner.h"
#include "search/search_run.h"
#include "support/memory_source.h"
#include "support/temp_folder.h"

namespace {

using plovik::FieldSet;
using plovik::HeaderScanner;

constexpr std::size_t kSmallHeldValueLimit = 1;  // raised just above the longest header word

bool scan(const std::string& file, const std::string& key, FieldSet enabled,
          HeaderScanner::Mode mode, std::size_t blockSize,
          std::size_t heldValueLimit = HeaderScanner::kHeldValueLimit) {
    HeaderScanner scanner([&key] { return std::optional(key); }, mode, heldValueLimit);
    plovik::testing::MemorySource source(file, blockSize);
    return scanner.scan(source, enabled);
}

// A run over one data file of a folder of its own, made once per process.
class OneFileRun : public plovik::SearchObserver {
  public:
    bool matches(const std::string& file, const std::string& key, FieldSet enabled) {
        std::ofstream(folder_.pathOf("f.tav"), std::ios::binary | std::ios::trunc) << file;
        key_ = key;
        enabled_ = enabled;
        hit_ = false;
        if (plovik::SearchRun().start(*this) != plovik::RunEnd::Done) {
            std::abort();
        }
        return hit_;
    }

    plovik::SearchCandidates takeCandidates() override { return {folder_.path(), {"f.tav"}}; }
    std::optional<std::string> searchKey() override { return key_; }
    FieldSet enabledFields() override { return enabled_; }
    void found(const std::string&) override { hit_ = true; }

  private:
    plovik::testing::TempFolder folder_;
    std::string key_;
    FieldSet enabled_;
    bool hit_ = false;
};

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
    static OneFileRun run;
    if (scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, blockSize) != expected ||
        scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, file.size() + 1) != expected ||
        scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, blockSize, kSmallHeldValueLimit) !=
            expected ||
        scan(file, key, enabled, HeaderScanner::Mode::ByteByByte, file.size() + 1,
             kSmallHeldValueLimit) != expected ||
        run.matches(file, key, enabled) != (key.empty() || expected)) {
        std::abort();
    }
    return 0;
}
