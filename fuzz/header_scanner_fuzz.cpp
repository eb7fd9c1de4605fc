// Differential fuzzing of the header scanner: skipping ahead must never change the answer, nor
// must the size of the blocks the file arrives in, nor letting go of the head of a long value
// (reached here with a held-value limit just above the longest header word), nor reading the
// file from a folder in a search run, nor judging the pieces of the file side by side on threads.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// A run over the data files of a folder of its own, made once per process, which tells which
// files matched.
class FolderRun : public plovik::SearchObserver {
  public:
    // The files are named f0.tav, f1.tav, ... in the order given.
    void write(const std::vector<std::string>& files) {
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directory(folder_.path());
        names_.clear();
        for (const std::string& file : files) {
            names_.push_back("f" + std::to_string(names_.size()) + ".tav");
            std::ofstream(folder_.pathOf(names_.back()), std::ios::binary) << file;
        }
    }

    std::vector<std::string> hits(const std::string& key, FieldSet enabled,
                                  const plovik::JudgingOptions& judging) {
        key_ = key;
        enabled_ = enabled;
        judging_ = judging;
        hits_.clear();
        if (plovik::SearchRun().start(*this) != plovik::RunEnd::Done) {
            std::abort();
        }
        return hits_;
    }

    plovik::SearchCandidates takeCandidates() override { return {folder_.path(), names_}; }
    std::optional<std::string> searchKey() override { return key_; }
    FieldSet enabledFields() override { return enabled_; }
    void found(const std::string& name, const plovik::SearchTerms&,
               const std::optional<plovik::MatchedValue>&) override {
        hits_.push_back(name);
    }
    plovik::JudgingOptions judging() const override { return judging_; }

  private:
    plovik::testing::TempFolder folder_;
    std::vector<std::string> names_;
    std::string key_;
    FieldSet enabled_;
    plovik::JudgingOptions judging_;
    std::vector<std::string> hits_;
};

// The file cut into pieces at each `separator`, at most 16 of them.
std::vector<std::string> piecesOf(const std::string& file, char separator) {
    std::vector<std::string> pieces(1);
    for (const char byte : file) {
        if (byte == separator && pieces.size() < 16) {
            pieces.emplace_back();
        } else {
            pieces.back() += byte;
        }
    }
    return pieces;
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
    static FolderRun run;
    run.write({file});
    if (scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, blockSize) != expected ||
        scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, file.size() + 1) != expected ||
        scan(file, key, enabled, HeaderScanner::Mode::SkipAhead, blockSize, kSmallHeldValueLimit) !=
            expected ||
        scan(file, key, enabled, HeaderScanner::Mode::ByteByByte, file.size() + 1,
             kSmallHeldValueLimit) != expected ||
        !run.hits(key, enabled, {}).empty() != (key.empty() || expected)) {
        std::abort();
    }
    // The key's length byte also chooses where the file is cut into a folder of files: judged
    // by threads with little room and small blocks, they match as when judged in turn.
    run.write(piecesOf(file, static_cast<char>(data[3])));
    const plovik::JudgingOptions threads{.threads = 3, .depth = 2, .blockSize = blockSize};
    if (run.hits(key, enabled, threads) != run.hits(key, enabled, {})) {
        std::abort();
    }
    return 0;
}
