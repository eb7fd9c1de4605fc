// Differential fuzzing of the header scanner: skipping ahead must never change the answer, nor
// must the size of the blocks the file arrives in, nor letting go of the head of a long value
// (reached here with a held-value limit just above the longest header word), nor reading the
// file from a folder in a search run, nor judging the pieces of the file side by side on threads.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "search/header_scanner.h"
#include "search/search_run.h"
#include "search/terms_snapshot.h"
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

// The hits of a run, as its sink is told them.
class HitList : public plovik::SearchSink {
  public:
    void found(const std::string& name, const plovik::SearchTerms& /*terms*/,
               const std::optional<plovik::MatchedValue>& /*match*/) override {
        hits.push_back(name);
    }
    void ended(const plovik::RunEnd& runEnd) override { end = runEnd; }

    std::vector<std::string> hits;
    plovik::RunEnd end;
};

// A run over the data files of a folder of its own, made once per process, which tells which
// files matched.
class FolderRun {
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
        const auto sink = std::make_shared<HitList>();
        plovik::SearchRun run;
        static_cast<void>(run.start({.folder = folder_.path(),
                                     .candidates = plovik::GivenNames{names_},
                                     .terms = std::make_shared<const plovik::TermsSnapshot>(
                                         plovik::SearchTerms{key, enabled}),
                                     .judging = judging,
                                     .listingThreads = 0},
                                    sink));
        run.waitUntilEnded();
        if (sink->end != plovik::RunEnd{}) {
            std::abort();
        }
        return sink->hits;
    }

  private:
    plovik::testing::TempFolder folder_;
    std::vector<std::string> names_;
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
