// Writes the benchmark's data files: a folder of many files of ordinary size, a folder shaped like
// a real collection, or one large file.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/collection_file_generator.h"
#include "bench/data_file_generator.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Files of 2 to 200 KB, one in five with the extension ".txt".
bool writeFolder(const std::filesystem::path& folder, std::size_t count) {
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "song%05zu.%s", i, i % 5 == 4 ? "txt" : "tav");
        if (!writeFile(folder / name, plovik::bench::generateCorpusFile(i))) {
            return false;
        }
    }
    return true;
}

// Files shaped like a real collection.
bool writeCollection(const std::filesystem::path& folder, std::size_t count) {
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = plovik::bench::collectionFileName(i);
        if (!writeFile(folder / name, plovik::bench::generateCollectionFile(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    const std::size_t number = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 0;
    if (mode == "folder" && number > 0) {
        return writeFolder(argv[2], number) ? 0 : 1;
    }
    if (mode == "collection" && number > 0) {
        return writeCollection(argv[2], number) ? 0 : 1;
    }
    if (mode == "file" && number > 0) {
        return writeFile(argv[2], plovik::bench::generateDataFile(1, number)) ? 0 : 1;
    }
    std::fputs("usage: make_corpus folder|collection FOLDER COUNT | make_corpus file FILE SIZE\n",
               stderr);
    return 64;
}
