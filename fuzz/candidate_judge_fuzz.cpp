// Differential fuzzing of the judging of files: a data file read from a folder, in blocks of any
// size, with or without the value that decided it, is judged as the scanner judges its bytes in
// memory; and so is each of the files the input cuts it into, taken in turn by one judge, as a
// judging thread takes a run's files.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/scanner_input.h"
#include "platform/open_folder.h"
#include "search/judging/candidate_judge.h"
#include "search/scanner/header_scanner.h"
#include "search/scanner/key_footprint.h"
#include "support/memory_source.h"
#include "support/temp_folder.h"
#include "text/shift_jis.h"

namespace {

using plovik::CandidateVerdict;
using plovik::JudgingOptions;
using plovik::fuzz::ScannerInput;

// A folder of its own, made once per process; each input writes its files in place of those of
// the input before.
class FuzzFolder {
  public:
    // The files are named f0.tav, f1.tav, ... in the order given; those of an earlier input past
    // them stay, and are not among the names returned.
    const std::vector<std::string>& write(const std::vector<std::string>& files) {
        names_.clear();
        for (const std::string& file : files) {
            names_.push_back("f" + std::to_string(names_.size()) + ".tav");
            // Made anew: ext4 flushes a file to the disk when it is closed after being cut short
            // and written again, which would cost more than all the rest.
            std::filesystem::remove(folder_.pathOf(names_.back()));
            folder_.write(names_.back(), file);
        }
        return names_;
    }

    const std::string& path() const { return folder_.path(); }

  private:
    plovik::testing::TempFolder folder_;
    std::vector<std::string> names_;
};

constexpr std::size_t kMostPieces = 16;

// The file, and when `separator` occurs in it, its pieces cut there.
std::vector<std::string> filesOf(const std::string& file, char separator) {
    std::vector<std::string> files{file, {}};
    for (const char byte : file) {
        if (byte == separator && files.size() < 1 + kMostPieces) {
            files.emplace_back();
        } else {
            files.back() += byte;
        }
    }
    if (files.size() == 2) {
        files.pop_back();
    }
    return files;
}

// What one judge says of the files `names` of `folder`, taken in turn as a judging thread takes
// a run's files.
std::vector<CandidateVerdict> judgeInTurn(const std::string& folder,
                                          const std::vector<std::string>& names,
                                          const plovik::SearchTerms& terms,
                                          const JudgingOptions& options) {
    const plovik::OpenFolder openFolder(folder);
    const std::atomic<bool> cancelled = false;
    plovik::CandidateJudge judge(openFolder, options, cancelled);
    std::vector<CandidateVerdict> verdicts;
    for (const std::string& name : names) {
        verdicts.push_back(judge.judge(name, nullptr, terms));
    }
    return verdicts;
}

// One scanner for all the files, as a judge has.
std::vector<bool> scannedInMemory(const std::vector<std::string>& files,
                                  const ScannerInput& input) {
    plovik::HeaderScanner scanner;
    std::vector<bool> hits;
    for (const std::string& file : files) {
        plovik::testing::MemorySource source(file, file.size() + 1);
        hits.push_back(scanner.scan(source, input.key, input.enabled));
    }
    return hits;
}

// The value that decided a hit is one of an enabled field that holds the key. Only a value longer
// than the scanner holds at once is told by its end alone.
bool decidedAsScanned(const CandidateVerdict& verdict, const ScannerInput& input,
                      const std::string& loweredKey) {
    if (!verdict.match) {
        return !verdict.hit;
    }
    return verdict.hit && input.enabled[plovik::fieldIndex(verdict.match->field)] &&
           (input.file.size() >= plovik::HeaderScanner::kHeldValueLimit ||
            plovik::sjis::containsAtCharBoundary(plovik::sjis::toLower(verdict.match->value),
                                                 loweredKey));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ScannerInput> input = plovik::fuzz::decodeScannerInput(data, size);
    if (!input) {
        return 0;
    }
    static FuzzFolder folder;
    const std::vector<std::string> files = filesOf(input->file, input->lengthByte);
    const std::vector<std::string>& names = folder.write(files);
    const std::vector<bool> hits = scannedInMemory(files, *input);
    const plovik::KeyFootprint key(input->key);
    const plovik::SearchTerms terms{input->key, input->enabled};
    // As names from elsewhere are judged, and as a listing's names, in small blocks, with the
    // deciding value asked for.
    const JudgingOptions plain;
    const JudgingOptions recording{
        .blockSize = 1 + input->file.size() % 7, .recordMatches = true, .lookUpFirst = false};
    for (const JudgingOptions& options : {plain, recording}) {
        const std::vector<CandidateVerdict> verdicts =
            judgeInTurn(folder.path(), names, terms, options);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (verdicts[i].error || verdicts[i].hit != hits[i] ||
                (options.recordMatches &&
                 !decidedAsScanned(verdicts[i], *input, key.loweredKey()))) {
                std::abort();
            }
        }
    }
    return 0;
}
