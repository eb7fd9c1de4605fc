/*
 * Makes a uniquely named folder under the system's temporary folder and removes it, with
 * everything in it, on destruction; the helpers make files, folders and links by names relative to
 * it, which may hold slashes into folders made earlier.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plovik::testing {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plovik-XXXXXX").string();
        // mkdtemp fills in the six X's in place, hence the writable string, and makes the folder
        // readable only by its owner.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Writes `bytes` exactly as given.
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream(pathOf(name), std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }
    void makeFolder(std::string_view name) const {
        std::filesystem::create_directory(pathOf(name));
    }
    void link(std::string_view name, const std::string& target) const {
        std::filesystem::create_symlink(target, pathOf(name));
    }

  private:
    std::string path_;
};

}  // namespace plovik::testing
