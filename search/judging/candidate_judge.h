#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "platform/open_folder.h"
#include "platform/read_lease.h"
#include "platform/subfolder_cache.h"
#include "platform/text_file_reader.h"
#include "search/library/library_entries.h"
#include "search/library/run_library.h"
#include "search/request/judging_options.h"
#include "search/request/search_terms.h"
#include "search/scanner/header_scanner.h"
#include "search/scanner/held_key.h"
#include "search/values/first_values.h"
#include "search/values/kept_values.h"
#include "search/values/matched_value.h"

namespace plovik {

// What one candidate's file says to a key and its fields.
struct CandidateVerdict {
    bool hit = false;
    std::optional<MatchedValue> match;  // what decided the hit, when asked for
    // Why the file could not be opened, or why reading it stopped early; a hit found before a
    // read error still counts.
    std::optional<IoError> error;
    FirstValues values;  // of a hit, or with an empty key of any file, when asked for
};

// Judges candidates of one folder, one at a time: a thread has a judge of its own.
class CandidateJudge {
  public:
    // Once `cancelled` is set, a file is let go between two blocks; what it says then is no
    // verdict and is not to be used.
    CandidateJudge(const OpenFolder& folder, const JudgingOptions& options,
                   const std::atomic<bool>& cancelled);
    // Hands what it read to the run's library.
    ~CandidateJudge();

    CandidateJudge(const CandidateJudge&) = delete;
    CandidateJudge& operator=(const CandidateJudge&) = delete;

    // `name` is a path relative to the folder (see splitRelativePath). A name that does not
    // exist, names a folder or anything else that is no plain file, or is too long for the system
    // is no hit and is never opened; nor is a file whose extension is not exactly one of the two,
    // nor one whose way leaves the folder or goes through a link to a folder. With `holder`, the
    // open folder that a listing found the file in, the file is opened from it by its bare name.
    // With a library, a file whose identity is that of its kept values is judged by them, unread.
    CandidateVerdict judge(const std::string& name, const OpenFolder* holder,
                           const SearchTerms& terms);

    // How many of the files this judge read were not in memory.
    std::size_t diskWaits() const { return diskWaits_; }

  private:
    RunLibrary::Shelf::Kept keptFilesOf(const std::string& name, FieldSet fields);
    std::optional<CandidateVerdict> judgeByKeptValues(const RunLibrary::Shelf::Kept& kept,
                                                      const FileIdentity& identity,
                                                      const SearchTerms& terms,
                                                      const FileBeneath& place);
    bool wantsValues(const CandidateVerdict& verdict, const SearchTerms& terms) const;
    FirstValues readValues(const FileBeneath& place);
    CandidateVerdict judgeByReading(const FileBeneath& place, const std::string& name,
                                    const SearchTerms& terms);
    void startEntry(const std::string& name, FieldSet fields);
    std::optional<ReadLease> leaseFor(const TextFileReader& file) const;
    static bool readUnwritten(const TextFileReader& file, const std::optional<ReadLease>& lease,
                              std::int64_t readStartNs);
    void finishEntry(const TextFileReader& file, bool whole);
    void handOverEntries();

    // The folder opened again for this judge alone: every look-up from a descriptor counts its
    // users, and judges on many cores that share one descriptor wait for each other's counts.
    OpenFolder ownFolder_;
    SubfolderCache subfolders_;
    std::size_t blockSize_;
    bool lookUpFirst_;
    bool recordValues_;
    const std::atomic<bool>& cancelled_;
    std::size_t diskWaits_ = 0;
    HeaderScanner scanner_;
    std::optional<MatchRecorder> recorder_;
    RunLibrary* library_;
    RunLibrary::Shelf* shelf_ = nullptr;  // of the fields judged with last
    std::uint64_t nextKept_ = 0;          // where the entry after the last found begins
    KeptEntries entries_;                 // what this judge read, not handed to the library yet
    FieldSet entriesFields_;
    std::optional<KeptValuesRecorder> keeper_;
    HeldKey heldKey_;
    std::string lowered_;
};

}  // namespace plovik
