#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_folder.h"

namespace plovik {

// A candidate as a feed gives it: its name, valid until the next call, and the folder that holds
// it when the feed has it open, from which the file is then opened by its bare name.
struct FedName {
    std::string_view name;
    std::shared_ptr<const OpenFolder> folder;
};

// Where a run's candidates come from: one name at a time, asked for as the run goes, so that
// the first files can be judged while later names are still being found.
class CandidateFeed {
  public:
    virtual ~CandidateFeed() = default;

    // The next candidate; empty once there are no more.
    virtual std::optional<FedName> next() = 0;
};

// The candidates of a list made beforehand, in its order.
class NameListFeed : public CandidateFeed {
  public:
    explicit NameListFeed(const std::vector<std::string>& names) : names_(names) {}

    std::optional<FedName> next() override {
        if (given_ == names_.size()) {
            return std::nullopt;
        }
        return FedName{names_[given_++], nullptr};
    }

  private:
    const std::vector<std::string>& names_;
    std::size_t given_ = 0;
};

}  // namespace plovik
