/*
 * Implements HangingUiFixture: mountOver puts a hanging mount over a fixture folder, and
 * startInTheMount needs that mount to exist first. The destructor releases the mount before
 * stopping the windows.
 */
#include "hanging_ui_fixture.h"

namespace plovik::test {

HangingUiFixture::~HangingUiFixture() {
    if (mount_) {
        mount_->release();
    }
    // Releasing the mount first lets anything the windows left waiting on it finish before stop().
    stop();
}

testing::HangingMount& HangingUiFixture::mountOver(const std::string& relative,
                                                   Interrupts interrupts, Lookups lookups) {
    return mount_.emplace(path(relative), "hang", interrupts, lookups);
}

void HangingUiFixture::startInTheMount() {
    writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    start().Form1.show();
}

}  // namespace plovik::test
