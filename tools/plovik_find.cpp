// plovik-find: lists the data files of a folder whose enabled header fields contain a key, as the
// windowed program's search does, one name per line.

#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_path.h"
#include "platform/io_error.h"
#include "platform/path.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_output.h"
#include "platform/text_file_reader.h"
#include "search/candidates/folder_file_list.h"
#include "search/library/header_library.h"
#include "search/request/thread_policy.h"
#include "search/run/search_run.h"
#include "text/shift_jis_codec.h"
#include "text/split.h"
#include "tools/columns_out.h"
#include "tools/fields_out.h"
#include "tools/find_messages.h"
#include "tools/find_options.h"

namespace plovik {
namespace {

// As grep tells them.
constexpr int kExitSuccess = 0;  // a file was found, or the help or version printed
constexpr int kExitNoneFound = 1;
constexpr int kExitFailure = 2;
constexpr int kExitUsage = 64;

char nameSeparator(const FindOptions& options) {
    return options.nullSeparated ? '\0' : '\n';
}

// The search run's sink on a terminal: hits printed as they are told, each ended by
// `separator`; each folder of a tree that could not be listed named on standard error. Quiet, it
// stops the run at the first hit; a hit that cannot be written stops it too. The hits that the run
// still tells after that (those it had judged already) are not printed.
class CommandLineSink : public SearchSink {
  public:
    CommandLineSink(const FindOptions& options, StandardOutput& output,
                    std::function<void()> stopRun)
        : folder_(options.folder),
          separator_(nameSeparator(options)),
          fieldsOut_(options.fieldsOut),
          columns_(options.columns),
          quiet_(options.quiet),
          output_(output),
          stopRun_(std::move(stopRun)) {}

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
        if (stopped_) {
            return;
        }
        found_ = true;
        if (quiet_) {
            stop();
            return;
        }
        std::string line = fieldsOut_ ? fieldsOutLine(name, match) : name;
        if (!columns_.empty()) {
            line += columnsOut(values, columns_);
        }
        line += separator_;
        if (!output_.write(line)) {
            stop();
        }
    }
    void ended(const RunEnd& end) override {
        const std::lock_guard lock(mutex_);
        end_ = end;
        endTold_ = true;
        endToldChanged_.notify_all();
    }

    // Until the run has told its end; all the rest was told before.
    void waitForTheEnd() {
        std::unique_lock lock(mutex_);
        endToldChanged_.wait(lock, [this] { return endTold_; });
    }

    // The run was stopped here: a quiet search that has found a file, like one whose output
    // failed, has its answer.
    bool stoppedTheRun() const { return stopped_; }

    // The run's own error, unless the run was stopped here before it.
    std::optional<IoError> error() const { return stopped_ ? std::nullopt : end_.error; }

    // The exit status when the run told no error.
    int status() const {
        if (found_ && quiet_) {
            return kExitSuccess;
        }
        if (passedOverFolders_) {
            return kExitFailure;  // a folder of the tree could not be listed: the search went on
        }
        return found_ ? kExitSuccess : kExitNoneFound;
    }

  private:
    void stop() {
        stopped_ = true;
        stopRun_();
    }

    std::string folder_;
    char separator_;
    bool fieldsOut_;
    std::vector<HeaderField> columns_;
    bool quiet_;
    StandardOutput& output_;
    std::function<void()> stopRun_;
    bool passedOverFolders_ = false;
    bool found_ = false;
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable endToldChanged_;
    bool endTold_ = false;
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
// recursive, it searches the files of the whole tree, telling each hit at its turn. Quiet, a
// folder's files are listed first and judged in the file list's order, so that the first hit ends
// the search: judged as they are listed, they would all be read before any hit is told.
Candidates candidatesOf(const FindOptions& options,
                        std::optional<std::vector<std::string>> within) {
    if (within) {
        return GivenNames{*std::move(within)};
    }
    if (options.recursive) {
        return TreeListing{.counted = false};
    }
    if (options.quiet) {
        return ListedNames{listFolderFiles(options.folder)};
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
int fail(StandardOutput& output, const std::string& path, const IoError& error) {
    static_cast<void>(output.flush());
    const std::string named = error.path.empty() ? path : joinWithSeparator(path, error.path);
    std::fputs(ioErrorLine(named, error).c_str(), stderr);
    return kExitFailure;
}

// The list may come from a pipe, so it is read as a stream, not as a file of known size.
Result<std::vector<std::string>> readNames(const std::string& file, char separator) {
    TextFileReader reader = file == "-" ? TextFileReader::standardInput() : TextFileReader(file);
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

// The name that a message gives the list of --within.
std::string listName(const std::string& file) {
    return file == "-" ? "(standard input)" : file;
}

int find(const FindOptions& options, StandardOutput& output) {
    // A folder that is missing or that may not be listed is an error here, not an empty folder.
    if (const auto listable = checkListableFolder(options.folder); !listable) {
        return fail(output, options.folder, listable.error());
    }
    std::optional<std::vector<std::string>> within;
    if (options.within) {
        auto names = readNames(*options.within, nameSeparator(options));
        if (!names) {
            return fail(output, listName(*options.within), names.error());
        }
        within = *std::move(names);
    }
    SearchRun run;
    const auto sink =
        std::make_shared<CommandLineSink>(options, output, [&run] { run.requestStop(); });
    static_cast<void>(run.start(requestOf(options, std::move(within)), sink));
    sink->waitForTheEnd();
    // A run that has its answer is let go with its threads, one that the system holds up in a read
    // included; any other is waited for, so that what it read is kept for the next search.
    if (!sink->stoppedTheRun()) {
        run.waitUntilEnded();
    }
    if (sink->error()) {
        return fail(output, options.folder, *sink->error());
    }
    return sink->status();
}

int statusOf(const FindCommand& command, StandardOutput& output) {
    switch (command.action) {
        case FindCommand::Action::Help:
            static_cast<void>(output.write(kFindHelp));
            return kExitSuccess;
        case FindCommand::Action::Version:
            static_cast<void>(output.write(versionLines()));
            return kExitSuccess;
        case FindCommand::Action::UsageError:
            std::fputs(usageErrorLines(command.error).c_str(), stderr);
            return kExitUsage;
        case FindCommand::Action::Search:
            break;
    }
    return find(command.options, output);
}

// Output that could not be written fails the program, whatever it found.
int closed(StandardOutput& output, int status) {
    if (const auto written = output.close(); !written) {
        std::fputs(writeErrorLine(written.error()).c_str(), stderr);
        return kExitFailure;
    }
    return status;
}

}  // namespace
}  // namespace plovik

// The descriptors are made safe before anything is opened; the reasons of the messages are then
// in the user's language.
int main(int argc, char** argv) {
    if (!plovik::openClosedStandardDescriptors()) {
        return plovik::kExitFailure;
    }
    static_cast<void>(std::setlocale(LC_ALL, ""));
    plovik::StandardOutput output;
    const int status = plovik::statusOf(plovik::parseFindCommand(argc, argv), output);
    return plovik::closed(output, status);
}
