#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace plovik {

// Memory that a file is read into, aligned to a page. The system copies a file's bytes from
// page-aligned memory; into a buffer that starts a few bytes past a cache line, as a large
// allocation does, the copy took one and a half times as long.
inline constexpr std::align_val_t kReadBufferAlignment{4096};

struct ReleaseReadBuffer {
    void operator()(char* bytes) const { ::operator delete[](bytes, kReadBufferAlignment); }
};

using ReadBuffer = std::unique_ptr<char[], ReleaseReadBuffer>;

inline ReadBuffer makeReadBuffer(std::size_t size) {
    return ReadBuffer(static_cast<char*>(::operator new[](size, kReadBufferAlignment)));
}

}  // namespace plovik
