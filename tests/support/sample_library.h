#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "search/library/library_file.h"

namespace plovik::testing {

// The key the store tests write their sample libraries under.
inline const LibraryKey kSampleKey{.folderDevice = 1, .folderInode = 2, .fields = FieldSet().set()};

// A library of `count` made-up files. The names are those of every variant, the identities and
// the values are the variant's own, so that a library pieced together from two variants shows.
class SampleLibrary {
  public:
    SampleLibrary(char variant, std::size_t count) {
        names_.reserve(count);
        values_.reserve(count);
        files_.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            names_.push_back("pops/" + std::to_string(index % 7) + "/song-" +
                             std::to_string(index) + ".tav");
            // Of many lengths, so that the entries lie at uneven places.
            values_.push_back(std::string(1, variant) + std::string(20 + index % 60, variant) +
                              std::to_string(index));
            const auto seed = static_cast<std::uint64_t>(variant) * 1'000'000 + index;
            files_.push_back({names_.back(),
                              {.device = 7,
                               .inode = seed,
                               .size = seed * 3,
                               .modifiedNs = static_cast<std::int64_t>(seed * 5),
                               .changedNs = static_cast<std::int64_t>(seed * 11)},
                              values_.back()});
        }
    }
    // The files hold views of the names and values.
    SampleLibrary(const SampleLibrary&) = delete;
    SampleLibrary& operator=(const SampleLibrary&) = delete;

    const std::vector<KeptFile>& files() const { return files_; }

  private:
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    std::vector<KeptFile> files_;
};

}  // namespace plovik::testing
