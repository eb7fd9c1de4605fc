#pragma once

#include <utility>

#include "platform/result.h"

namespace plovik {

// Owns a system file descriptor and closes it when it goes out of scope. A negative value is no
// descriptor and is never closed.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~FileDescriptor() { static_cast<void>(close()); }

    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            static_cast<void>(close());
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

    // Closes now; a writer asks for the error, since closing can report a late write failure.
    [[nodiscard]] Result<void, int> close();

  private:
    int descriptor_;
};

}  // namespace plovik
