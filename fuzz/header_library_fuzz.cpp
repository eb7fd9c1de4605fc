// Differential fuzzing of the header library: a small folder of data files is changed step by
// step, and after each change a run that may judge files by their kept values must tell exactly
// what a run that reads every file tells: the same turns, hits, deciding values and end.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/library/header_library.h"
#include "search/run/search_run.h"
#include "support/file_times.h"
#include "support/judge_then_change.h"
#include "support/temp_folder.h"

namespace {

using plovik::testing::TempFolder;
using Library = std::shared_ptr<const plovik::HeaderLibrary>;

constexpr char kEndOfPart = '\xFF';  // a byte that Shift-JIS never uses
constexpr std::size_t kChangeSize = 4;
constexpr std::size_t kMostChanges = 8;

// Three bytes of enabled fields; a key byte, whose low four bits give the key's length and whose
// 0x10 asks for a key that Shift-JIS cannot hold; a plan byte, whose value modulo 5 gives the
// number of files beyond two, and the rest the kind of the first run and whether threads judge;
// the key; then each file and last the changes, each part ended by 0xFF. Each change is four
// bytes: what (0x80: then wait until the files stand still and search again), which file, and
// two bytes it uses.
struct LibraryInput {
    plovik::SearchTerms terms;
    std::vector<std::string> files;
    std::size_t firstKind;
    bool threads;
    std::string changes;
};

std::optional<LibraryInput> decode(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 5;
    if (size < kHead) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::size_t keyLength = std::min<std::size_t>(data[3] % 16, size - kHead);
    LibraryInput input{
        .terms = {(data[3] & 0x10) != 0 ? std::nullopt
                                        : std::optional(std::string(bytes + kHead, keyLength)),
                  plovik::FieldSet(
                      static_cast<unsigned long>(data[0] | data[1] << 8 | data[2] << 16))},
        .files = {},
        .firstKind = data[4] / 5U,
        .threads = (data[4] & 0x80) != 0,
        .changes = {},
    };
    std::string_view rest(bytes + kHead + keyLength, size - kHead - keyLength);
    for (std::size_t count = 2 + data[4] % 5U; count > 0; --count) {
        const std::size_t end = std::min(rest.find(kEndOfPart), rest.size());
        input.files.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    input.changes = rest.substr(0, kMostChanges * kChangeSize);
    return input;
}

// Every third file is in a subfolder, which only a tree's run lists.
std::string nameOf(std::size_t file) {
    return (file % 3 == 2 ? "sub/f" : "f") + std::to_string(file) + ".tav";
}

// Where the n-th change that links a file again puts the link.
std::string linkNameOf(std::size_t change) {
    return "h" + std::to_string(change) + ".tav";
}

// What a run told that a user could tell another run by.
class RecordingSink : public plovik::SearchSink {
  public:
    void turn(std::size_t index, std::size_t count) override {
        told_ += std::to_string(index) + "/" + std::to_string(count) + " ";
    }
    void found(const std::string& name, const plovik::SearchTerms& /*terms*/,
               const std::optional<plovik::MatchedValue>& match) override {
        told_ +=
            "+" + name +
            (match ? "=" + std::to_string(plovik::fieldIndex(match->field)) + ":" + match->value
                   : std::string()) +
            " ";
    }
    void ended(const plovik::RunEnd& end) override {
        told_ += end.stopped ? "stopped" : "ended";
        told_ += end.error ? " " + end.error->message + " " + end.error->path : std::string();
    }

    const std::string& told() const { return told_; }

  private:
    std::string told_;
};

class Folder {
  public:
    explicit Folder(const LibraryInput& input) : input_(input) {
        folder_.makeFolder("sub");
        for (std::size_t file = 0; file < input.files.size(); ++file) {
            folder_.write(nameOf(file), input.files[file]);
        }
    }

    const std::string& path() const { return folder_.path(); }

    // The run of the `kind`-th kind of candidates, with `library` or reading every file.
    std::string search(std::size_t kind, const Library& library) const {
        const auto sink = std::make_shared<RecordingSink>();
        plovik::SearchRun run;
        run.start({.folder = path(),
                   .candidates = candidatesOf(kind),
                   .terms = std::make_shared<plovik::TermsSnapshot>(input_.terms),
                   .judging = {.threads = input_.threads ? 2U : 0U, .recordMatches = true},
                   .listingThreads = 2,
                   .library = library},
                  sink);
        run.waitUntilEnded();
        return sink->told();
    }

    void change(std::size_t index, const Library& library) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(input_.changes.data());
        const unsigned char* change = bytes + index * kChangeSize;
        const std::size_t count = input_.files.size();
        const std::string name = nameOf(change[1] % count);
        const std::string other = nameOf((change[1] + 1 + change[2]) % count);
        switch ((change[0] & 0x7F) % 10) {
            case 0:
                rewriteKeepingTimes(name, change[2], change[3]);
                break;
            case 1:
                swap(name, other);
                break;
            case 2:
                cutTo(name, change[2]);
                break;
            case 3:
                append(name, input_.files[change[3] % count]);
                break;
            case 4:
                replaceByFifo(name);
                break;
            case 5:
                ::unlink(folder_.pathOf(name).c_str());
                break;
            case 6:
                ::link(folder_.pathOf(name).c_str(), folder_.pathOf(linkNameOf(index)).c_str());
                break;
            case 7:
                toggleMode(name);
                break;
            case 8:
                rewriteTwiceWithinATick(name, change[2], change[3], library);
                break;
            default:
                makeAnew(name, change[2], change[3]);
                break;
        }
    }

  private:
    plovik::Candidates candidatesOf(std::size_t kind) const {
        switch (kind % 5) {
            case 0:
                return plovik::GivenNames{givenNames()};
            case 1:
                return plovik::ListedNames{listedNames()};
            case 2:
                return plovik::FolderListing{};
            case 3:
                return plovik::TreeListing{.counted = false};
            default:
                return plovik::TreeListing{.counted = true};
        }
    }

    // As narrowing gives them: every name a change may have made, some gone.
    std::vector<std::string> givenNames() const {
        std::vector<std::string> names;
        for (std::size_t file = 0; file < input_.files.size(); ++file) {
            names.push_back(nameOf(file));
        }
        for (std::size_t change = 0; change < kMostChanges; ++change) {
            names.push_back(linkNameOf(change));
        }
        return names;
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    struct PlainFile {
        std::string bytes;
        struct stat status;
    };

    std::optional<PlainFile> plainFile(const std::string& name) const {
        struct stat status {};
        if (::stat(folder_.pathOf(name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return std::nullopt;
        }
        std::ifstream in(folder_.pathOf(name), std::ios::binary);
        return PlainFile{{std::istreambuf_iterator<char>(in), {}}, status};
    }

    // The file with one byte set, so that its size stays; none for an empty file.
    std::optional<PlainFile> withByteSet(const std::string& name, unsigned char at,
                                         unsigned char value) const {
        std::optional<PlainFile> file = plainFile(name);
        if (!file || file->bytes.empty()) {
            return std::nullopt;
        }
        file->bytes[at % file->bytes.size()] = static_cast<char>(value);
        return file;
    }

    void rewriteKeepingTimes(const std::string& name, unsigned char at, unsigned char value) const {
        if (const std::optional<PlainFile> file = withByteSet(name, at, value)) {
            plovik::testing::writeWithTimesOf(folder_.pathOf(name), file->bytes, file->status);
        }
    }

    void swap(const std::string& name, const std::string& other) const {
        const std::string aside = folder_.pathOf("swap.tmp");
        ::rename(folder_.pathOf(name).c_str(), aside.c_str());
        ::rename(folder_.pathOf(other).c_str(), folder_.pathOf(name).c_str());
        ::rename(aside.c_str(), folder_.pathOf(other).c_str());
    }

    void cutTo(const std::string& name, unsigned char size) const {
        ::truncate(folder_.pathOf(name).c_str(), size);
    }

    void append(const std::string& name, const std::string& bytes) const {
        if (plainFile(name)) {
            std::ofstream(folder_.pathOf(name), std::ios::binary | std::ios::app) << bytes;
        }
    }

    void replaceByFifo(const std::string& name) const {
        ::unlink(folder_.pathOf(name).c_str());
        ::mkfifo(folder_.pathOf(name).c_str(), 0600);
    }

    void toggleMode(const std::string& name) const {
        struct stat status {};
        if (::lstat(folder_.pathOf(name).c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            ::chmod(folder_.pathOf(name).c_str(), (status.st_mode & 0777) == 0 ? 0644 : 0);
        }
    }

    void rewriteTwiceWithinATick(const std::string& name, unsigned char at, unsigned char value,
                                 const Library& library) const {
        rewriteKeepingTimes(name, at, value);
        plovik::testing::judgeThenChange(path(), library, name, input_.terms,
                                         [&] { rewriteKeepingTimes(name, at + 1, value ^ 1U); });
    }

    // Deleted and written again with its old size and times: the new file may get the old inode.
    void makeAnew(const std::string& name, unsigned char at, unsigned char value) const {
        if (const std::optional<PlainFile> file = withByteSet(name, at, value)) {
            ::unlink(folder_.pathOf(name).c_str());
            plovik::testing::writeWithTimesOf(folder_.pathOf(name), file->bytes, file->status);
        }
    }

    const LibraryInput& input_;
    TempFolder folder_;
};

void expectTheSame(const Folder& folder, std::size_t kind, const Library& library) {
    if (folder.search(kind, library) != folder.search(kind, nullptr)) {
        std::abort();
    }
}

}  // namespace

// The first search after the files stand still keeps their values; each change is then searched
// for at once, while the library holds what the files were before.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<LibraryInput> input = decode(data, size);
    if (!input) {
        return 0;
    }
    const TempFolder libraryFolder;
    const Library library = std::make_shared<plovik::HeaderLibrary>(libraryFolder.path());
    const Folder folder(*input);
    plovik::testing::waitUntilStill(folder.path());
    std::size_t kind = input->firstKind;
    expectTheSame(folder, kind, library);
    for (std::size_t index = 0; index < input->changes.size() / kChangeSize; ++index) {
        folder.change(index, library);
        expectTheSame(folder, ++kind, library);
        if ((input->changes[index * kChangeSize] & 0x80) != 0) {
            plovik::testing::waitUntilStill(folder.path());
            expectTheSame(folder, kind, library);
        }
    }
    return 0;
}
