// Writes the benchmark's data files: a folder of many files of ordinary size, a folder shaped like
// a real collection, such a collection spread over a tree of folders, or one large file.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Picks from 0 to `count` - 1 for `index`, scattered: the same index always gives the same pick.
std::size_t scatter(std::size_t index, std::size_t count) {
    return static_cast<std::size_t>((index * 2654435761U + 12345U) % 4294967291U) % count;
}

// Collection files spread over 1,000 folders below `top`, each folder under an earlier one (or
// the top) picked at random, so that the depths vary as in a tree of genres, makers and
// downloads; a file lands in a folder picked at random too.
bool writeTree(const std::filesystem::path& top, std::size_t count) {
    constexpr std::size_t kFolders = 1000;
    std::vector<std::filesystem::path> folders{top};
    for (std::size_t i = 1; i <= kFolders; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s %03zu", i % 3 == 0 ? "Maker" : "genre", i);
        folders.push_back(folders[scatter(i, i)] / name);
        std::filesystem::create_directories(folders.back());
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::filesystem::path& folder = folders[1 + scatter(i + kFolders, kFolders)];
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
    if (mode == "tree" && number > 0) {
        return writeTree(argv[2], number) ? 0 : 1;
    }
    if (mode == "file" && number > 0) {
        return writeFile(argv[2], plovik::bench::generateDataFile(1, number)) ? 0 : 1;
    }
    std::fputs(
        "usage: make_corpus folder|collection|tree FOLDER COUNT | make_corpus file FILE SIZE\n",
        stderr);
    return 64;
}
