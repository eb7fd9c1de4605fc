// Reads every data file of a folder to its end the way plovik-find does (the same listing, test
// and reads), and does nothing with the bytes: the floor that plovik-find's time is compared with.
// (cat maps a fresh buffer for every file, which on some virtual machines costs far more than the
// reading itself.)

#include <cstdio>
#include <string>

#include "platform/open_folder.h"
#include "platform/text_file_reader.h"
#include "search/folder_file_list.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: read_files FOLDER\n", stderr);
        return 64;
    }
    const plovik::OpenFolder folder(argv[1]);
    std::size_t total = 0;
    for (const std::string& name : plovik::listFolderFiles(argv[1])) {
        const auto size = folder.plainFileSize(name);
        if (!size) {
            continue;
        }
        plovik::TextFileReader file(folder, name, *size);
        for (auto block = file.nextBlock(); !block.empty(); block = file.nextBlock()) {
            total += block.size();
        }
        if (file.error()) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), file.error()->message.c_str());
            return 2;
        }
    }
    std::printf("%zu\n", total);
    return 0;
}
