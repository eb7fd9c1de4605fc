// Reads every data file of a folder to its end the way plovik-find does (the same listing, and
// the same opens and reads of the files it has just listed), and does nothing with the bytes: the
// floor that plovik-find's time is compared with. With -j N, N threads take the files in turn, each
// the next one not yet taken, so that N reads are in flight. (cat maps a fresh buffer for every
// file, which on some virtual machines costs far more than the reading itself.) Every block is
// checked to lie in page-aligned memory, as plovik-find's do: into a buffer off a page, the same
// reads took about a third longer, and every time compared with them would look better than it is.
// Usage: read_files [-j N] FOLDER

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/open_folder.h"
#include "platform/text_file_reader.h"
#include "search/candidates/folder_file_list.h"

namespace {

struct Reading {
    const plovik::OpenFolder& folder;
    const std::vector<std::string>& names;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> total = 0;
    std::atomic<bool> failed = false;
    std::atomic<bool> offAPage = false;
};

bool startsAPage(std::string_view block) {
    static const auto kPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return reinterpret_cast<std::uintptr_t>(block.data()) % kPageSize == 0;
}

void readFiles(Reading& reading) {
    std::size_t total = 0;
    for (std::size_t index = reading.next++; index < reading.names.size(); index = reading.next++) {
        const std::string& name = reading.names[index];
        plovik::TextFileReader file(reading.folder, name);
        for (auto block = file.nextBlock(); !block.empty(); block = file.nextBlock()) {
            total += block.size();
            if (!startsAPage(block)) {
                reading.offAPage = true;
            }
        }
        if (file.error()) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), file.error()->message.c_str());
            reading.failed = true;
        }
    }
    reading.total += total;
}

}  // namespace

int main(int argc, char** argv) {
    const bool threadsGiven = argc == 4 && std::string(argv[1]) == "-j";
    if (argc != 2 && !threadsGiven) {
        std::fputs("usage: read_files [-j N] FOLDER\n", stderr);
        return 64;
    }
    const int threads = threadsGiven ? std::max(std::atoi(argv[2]), 1) : 1;
    const char* path = argv[argc - 1];
    const plovik::OpenFolder folder(path);
    const std::vector<std::string> names = plovik::listFolderFiles(path);
    Reading reading{folder, names};
    std::vector<std::thread> others;
    for (int count = 1; count < threads; ++count) {
        others.emplace_back(readFiles, std::ref(reading));
    }
    readFiles(reading);
    for (std::thread& thread : others) {
        thread.join();
    }
    std::printf("%zu\n", reading.total.load());
    if (reading.offAPage) {
        std::fputs("read_files: a block was read into memory that does not start a page\n", stderr);
        return 3;
    }
    return reading.failed ? 2 : 0;
}
