#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace plovik {

// Memory that a file is read into, aligned to a page. The system copies a file's bytes from
// page-aligned memory; into a buffer that starts a few bytes past a cache line, as a large
// allocation does, the copy took one and a half times as long.
class ReadBuffer {
  public:
    static constexpr std::align_val_t kAlignment{4096};

    explicit ReadBuffer(std::size_t size)
        : bytes_(static_cast<char*>(::operator new[](size, kAlignment))) {}

    char* data() const { return bytes_.get(); }

  private:
    struct Release {
        void operator()(char* bytes) const { ::operator delete[](bytes, kAlignment); }
    };

    std::unique_ptr<char[], Release> bytes_;
};

}  // namespace plovik
