#pragma once

#include <dirent.h>

#include <memory>

namespace plovik {

struct DirectoryCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// A folder opened for reading its entries, closed with the object.
using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;

}  // namespace plovik
