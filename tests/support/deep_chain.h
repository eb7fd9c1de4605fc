#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_descriptor.h"

namespace plovik::testing {

// Each folder of a deep chain holds these besides the next folder of the chain: they sort after
// it, so every folder of the chain waits for them while the chain below it is listed. The last is
// Shift-JIS "曲", no UTF-8.
inline constexpr const char* kChainLeaves[] = {"b", "C", "\x8b\xc8"};

inline void writeChainLeaf(int folder, const std::string& leaf) {
    constexpr std::string_view kTitle = "*Title \"Plovik\"\n";
    const FileDescriptor file(
        ::mkdirat(folder, leaf.c_str(), 0700) == 0
            ? ::openat(folder, (leaf + "/x.tav").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)
            : -1);
    if (::write(file.get(), kTitle.data(), kTitle.size()) != std::ssize(kTitle)) {
        throw std::runtime_error("cannot write a file of the chain");
    }
}

// A chain of folders `depth` deep below `top`, each named `part` ("a/a/..."), each with the leaf
// folders, each of those with one data file whose title is Plovik. Made through descriptors, so
// that paths longer than the system takes can be made too. Gives the data files relative to `top`
// in the order a tree listing takes them: the deepest first.
inline std::vector<std::string> makeDeepChain(const std::string& top, std::size_t depth,
                                              const std::string& part = "a") {
    constexpr std::size_t kLeaves = std::size(kChainLeaves);
    std::vector<std::string> files(kLeaves * depth);
    FileDescriptor folder(::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string prefix;
    for (std::size_t level = 0; level < depth; ++level, prefix += part + '/') {
        for (std::size_t leaf = 0; leaf < kLeaves; ++leaf) {
            writeChainLeaf(folder.get(), kChainLeaves[leaf]);
            files[kLeaves * (depth - 1 - level) + leaf] = prefix + kChainLeaves[leaf] + "/x.tav";
        }
        if (::mkdirat(folder.get(), part.c_str(), 0700) != 0) {
            throw std::runtime_error("cannot make a folder of the chain");
        }
        folder =
            FileDescriptor(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return files;
}

}  // namespace plovik::testing
