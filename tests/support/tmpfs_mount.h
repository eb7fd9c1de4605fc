#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "support/temp_folder.h"

namespace plovik::testing {

// A tmpfs of `size` bytes of its own, for a full disk or a read-only folder; unmounted when it
// goes. Mounting needs root: `mountError` tells why there is none.
class TmpfsMount {
  public:
    explicit TmpfsMount(std::size_t size) : path_(room_.pathOf("mount")) {
        room_.makeFolder("mount");
        const std::string options = "size=" + std::to_string(size) + ",mode=0700";
        mountError_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0 ? 0 : errno;
    }
    ~TmpfsMount() {
        if (mountError_ == 0) {
            ::umount2(path_.c_str(), MNT_DETACH);
        }
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    int mountError() const { return mountError_; }
    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

    [[nodiscard]] bool remountReadOnly() const {
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    TempFolder room_;
    std::string path_;
    int mountError_ = 0;
};

}  // namespace plovik::testing
