#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// Where a run's candidates come from: one name at a time, asked for as the run goes, so that
// the first files can be judged while later names are still being found.
class CandidateFeed {
  public:
    virtual ~CandidateFeed() = default;

    // The next candidate's name, valid until the next call; empty once there are no more.
    virtual std::optional<std::string_view> next() = 0;
};

// The candidates of a list made beforehand, in its order.
class NameListFeed : public CandidateFeed {
  public:
    explicit NameListFeed(const std::vector<std::string>& names) : names_(names) {}

    std::optional<std::string_view> next() override {
        if (given_ == names_.size()) {
            return std::nullopt;
        }
        return names_[given_++];
    }

  private:
    const std::vector<std::string>& names_;
    std::size_t given_ = 0;
};

}  // namespace plovik
