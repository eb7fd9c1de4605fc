#pragma once

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace plovik::testing {

// One pwrite() of `bytes` over a file, whose source's pages after the first are not in memory
// until `release` brings them: the write begins, and so stamps the file's times, then waits in the
// kernel as a write whose source is swapped out does. The missing pages are a userfaultfd's, which
// takes root (or CAP_SYS_PTRACE): `error` tells why there is none.
class LateSourceWrite {
  public:
    LateSourceWrite(int descriptor, std::string_view bytes)
        : descriptor_(descriptor),
          bytes_(bytes),
          page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
        const std::size_t pages = (bytes_.size() + page_ - 1) / page_;
        if (pages < 2) {
            error_ = "the bytes fit in one page";
            return;
        }
        length_ = pages * page_;
        faults_ = static_cast<int>(::syscall(SYS_userfaultfd, O_CLOEXEC));
        if (faults_ < 0) {
            error_ = std::string("userfaultfd: ") + std::strerror(errno);
            return;
        }
        uffdio_api api{.api = UFFD_API, .features = 0, .ioctls = 0};
        source_ = static_cast<char*>(
            ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (::ioctl(faults_, UFFDIO_API, &api) != 0 || source_ == MAP_FAILED) {
            error_ = std::string("userfaultfd set-up: ") + std::strerror(errno);
            return;
        }
        std::memcpy(source_, bytes_.data(), page_);
        uffdio_register late{.range = {.start = reinterpret_cast<std::uintptr_t>(source_ + page_),
                                       .len = length_ - page_},
                             .mode = UFFDIO_REGISTER_MODE_MISSING,
                             .ioctls = 0};
        if (::ioctl(faults_, UFFDIO_REGISTER, &late) != 0) {
            error_ = std::string("userfaultfd register: ") + std::strerror(errno);
            return;
        }
        writer_ =
            std::thread([this] { written_ = ::pwrite(descriptor_, source_, bytes_.size(), 0); });
    }
    ~LateSourceWrite() {
        release();
        if (source_ != nullptr && source_ != MAP_FAILED) {
            ::munmap(source_, length_);
        }
        if (faults_ >= 0) {
            ::close(faults_);
        }
    }
    LateSourceWrite(const LateSourceWrite&) = delete;
    LateSourceWrite& operator=(const LateSourceWrite&) = delete;

    const std::string& error() const { return error_; }

    // Brings the missing pages, and waits until the write is over; the bytes it wrote.
    ssize_t release() {
        if (!writer_.joinable()) {
            return written_;
        }
        std::string rest(length_ - page_, '\0');
        std::memcpy(rest.data(), bytes_.data() + page_, bytes_.size() - page_);
        uffdio_copy copy{.dst = reinterpret_cast<std::uintptr_t>(source_ + page_),
                         .src = reinterpret_cast<std::uintptr_t>(rest.data()),
                         .len = length_ - page_,
                         .mode = 0,
                         .copy = 0};
        while (::ioctl(faults_, UFFDIO_COPY, &copy) != 0 && errno == EAGAIN) {
        }
        writer_.join();
        return written_;
    }

  private:
    int descriptor_;
    std::string bytes_;
    std::size_t page_;
    std::size_t length_ = 0;
    int faults_ = -1;
    char* source_ = nullptr;
    std::thread writer_;
    ssize_t written_ = -1;
    std::string error_;
};

}  // namespace plovik::testing
