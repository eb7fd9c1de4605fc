// plovik-find: lists the data files of a folder whose enabled header fields contain a key, as the
// windowed program's search does, one name per line.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_path.h"
#include "platform/io_error.h"
#include "platform/path.h"
#include "platform/text_file_reader.h"
#include "search/header_library.h"
#include "search/search_run.h"
#include "search/thread_policy.h"
#include "text/shift_jis_codec.h"
#include "text/split.h"
#include "tools/columns_out.h"
#include "tools/fields_out.h"
#include "tools/find_messages.h"
#include "tools/find_options.h"

namespace plovik {
namespace {

constexpr int kExitFailure = 2;
constexpr int kExitUsage = 64;

char nameSeparator(const FindOptions& options) {
    return options.nullSeparated ? '\0' : '\n';
}

// The search run's sink on a terminal: hits printed as they are told, each ended by
// `separator`; each folder of a tree that could not be listed named on standard error.
class CommandLineSink : public SearchSink {
  public:
    explicit CommandLineSink(const FindOptions& options)
        : folder_(options.folder),
          separator_(nameSeparator(options)),
          fieldsOut_(options.fieldsOut),
          columns_(options.columns) {}

    void unlisted(const UnlistedFolder& folder) override {
        const std::string path =
            folder.path.empty() ? folder_ : joinWithSeparator(folder_, folder.path);
        std::fputs(ioErrorLine(path, folder.error).c_str(), stderr);
        passedOverFolders_ = true;
    }
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override {
        foundWithValues(name, terms, match, {});
    }
    void foundWithValues(const std::string& name, const SearchTerms& /*terms*/,
                         const std::optional<MatchedValue>& match,
                         const FirstValues& values) override {
        std::string line = fieldsOut_ ? fieldsOutLine(name, match) : name;
        if (!columns_.empty()) {
            line += columnsOut(values, columns_);
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc(separator_, stdout);
    }
    void ended(const RunEnd& end) override { end_ = end; }

    const RunEnd& end() const { return end_; }
    // A folder of the tree could not be listed: the search went on without it.
    bool passedOverFolders() const { return passedOverFolders_; }

  private:
    std::string folder_;
    char separator_;
    bool fieldsOut_;
    std::vector<HeaderField> columns_;
    bool passedOverFolders_ = false;
    RunEnd end_;
};

// One thread is the program's own: each file judged in turn, as a run without threads does.
JudgingOptions judgingOf(const FindOptions& options) {
    JudgingOptions judging;
    if (options.threads == 0) {
        judging = judgingForThisMachine();
    } else if (options.threads > 1) {
        judging.threads = options.threads;
    }
    judging.recordMatches = options.fieldsOut;
    judging.recordValues = !options.columns.empty();
    return judging;
}

// With a list of names, the run narrows that list instead of searching the folder's files;
// recursive, it searches the files of the whole tree, telling each hit at its turn.
Candidates candidatesOf(const FindOptions& options,
                        std::optional<std::vector<std::string>> within) {
    if (within) {
        return GivenNames{*std::move(within)};
    }
    if (options.recursive) {
        return TreeListing{.counted = false};
    }
    return FolderListing{};
}

// A user without a cache folder has every file read.
std::shared_ptr<const HeaderLibrary> libraryOf(const FindOptions& options) {
    const std::optional<std::string> folder = HeaderLibrary::defaultFolder();
    if (!options.useLibrary || !folder) {
        return nullptr;
    }
    return std::make_shared<const HeaderLibrary>(*folder);
}

SearchRequest requestOf(const FindOptions& options,
                        std::optional<std::vector<std::string>> within) {
    const SearchTerms terms{options.rawKey ? options.key : sjis::fromUtf8(options.key),
                            options.fields};
    return {.folder = options.folder,
            .candidates = candidatesOf(options, std::move(within)),
            .terms = std::make_shared<const TermsSnapshot>(terms),
            .judging = judgingOf(options),
            .listingThreads = listingThreadsForThisMachine(),
            .library = libraryOf(options)};
}

// `path` names what failed: the folder, the list of names, or the folder holding the file.
int fail(const std::string& path, const IoError& error) {
    std::fflush(stdout);
    const std::string named = error.path.empty() ? path : joinWithSeparator(path, error.path);
    std::fputs(ioErrorLine(named, error).c_str(), stderr);
    return kExitFailure;
}

// The list may come from a pipe, so it is read as a stream, not as a file of known size.
Result<std::vector<std::string>> readNames(const std::string& file, char separator) {
    TextFileReader reader(file == "-" ? "/dev/stdin" : file);
    std::string text;
    for (std::string_view block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        text += block;
    }
    if (reader.error()) {
        return *reader.error();
    }
    // Each name is ended by `separator`, the last one perhaps by the end; empty names name
    // nothing.
    const std::vector<std::string_view> pieces =
        splitNonEmpty(text, std::string_view(&separator, 1));
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

int find(const FindOptions& options) {
    // A folder that is missing is an error here, not an empty folder.
    if (const auto isFolder = checkIsFolder(options.folder); !isFolder) {
        return fail(options.folder, isFolder.error());
    }
    std::optional<std::vector<std::string>> within;
    if (options.within) {
        auto names = readNames(*options.within, nameSeparator(options));
        if (!names) {
            return fail(*options.within, names.error());
        }
        within = *std::move(names);
    }
    const auto sink = std::make_shared<CommandLineSink>(options);
    SearchRun run;
    static_cast<void>(run.start(requestOf(options, std::move(within)), sink));
    run.waitUntilEnded();
    if (sink->end().error) {
        return fail(options.folder, *sink->end().error);
    }
    return sink->passedOverFolders() ? kExitFailure : 0;
}

}  // namespace
}  // namespace plovik

int main(int argc, char** argv) {
    const plovik::FindCommand command = plovik::parseFindCommand(argc, argv);
    switch (command.action) {
        case plovik::FindCommand::Action::Help:
            std::fputs(plovik::kFindHelp, stdout);
            return 0;
        case plovik::FindCommand::Action::Version:
            std::fputs(plovik::versionLine().c_str(), stdout);
            return 0;
        case plovik::FindCommand::Action::UsageError:
            std::fputs(plovik::usageErrorLines(command.error).c_str(), stderr);
            return plovik::kExitUsage;
        case plovik::FindCommand::Action::Search:
            break;
    }
    return plovik::find(command.options);
}
