// Runs a fuzz target over every file of the folders or files named on the command line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The entry point is declared with C linkage, under the fixed name each fuzz target defines, so
// this runner calls whichever target it is built with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as no bytes and is still replayed, as an empty input.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        // Anything that is not a folder, even a path that does not exist, is replayed as one file.
        if (!std::filesystem::is_directory(arg)) {
            replay(arg);
            ++count;
            continue;
        }
        // Only the folder's own entries are replayed, in whatever order the system lists them.
        for (const auto& entry : std::filesystem::directory_iterator(arg)) {
            replay(entry.path());
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    // Exits with 1 when nothing was replayed: no arguments, or only empty folders.
    return count > 0 ? 0 : 1;
}
