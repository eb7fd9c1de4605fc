#pragma once

#include <optional>
#include <string>

#include "support/hanging_mount.h"
#include "ui_fixture.h"

namespace plovik::test {

// The windows over a temporary folder of which a part hangs, for the tests of a window that
// answers all the while. The mount is released before the windows go, so that nothing they left
// behind waits on it. A test skips where no mount can be made (HangingMount::whyUnavailable).
class HangingUiFixture : public UiFixture {
  public:
    using Interrupts = testing::HangingMount::Interrupts;
    using Lookups = testing::HangingMount::Lookups;

    HangingUiFixture() = default;
    ~HangingUiFixture();
    HangingUiFixture(const HangingUiFixture&) = delete;
    HangingUiFixture& operator=(const HangingUiFixture&) = delete;

    // Mounts a view of the folder `relative` in which the names that begin with "hang" wait.
    testing::HangingMount& mountOver(const std::string& relative,
                                     Interrupts interrupts = Interrupts::Ignored,
                                     Lookups lookups = Lookups::Answered);
    testing::HangingMount& mount() { return *mount_; }

    // Starts the windows in the mounted folder, kept as the settings' folder, and shows the main
    // window once the folder has answered.
    void startInTheMount();

  private:
    std::optional<testing::HangingMount> mount_;
};

}  // namespace plovik::test
