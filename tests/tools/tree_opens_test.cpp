#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace plovik {
namespace {

constexpr std::size_t kThreads = 4;

struct TracedRun {
    bool exited = false;  // without an error: with a hit or none
    std::string out;
    std::size_t opens = 0;  // open and openat calls of every thread
};

// The calls column of the summary lines of `strace -c` whose system call is an open.
std::size_t opensIn(const std::string& summary) {
    std::ifstream lines(summary);
    std::size_t opens = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) {
            words.push_back(word);
        }
        if (words.size() >= 5 && (words.back() == "openat" || words.back() == "open")) {
            opens += std::stoul(words[3]);
        }
    }
    return opens;
}

// The leak checker cannot run under a tracer, and would fail the program at its exit.
std::vector<char*> environmentWithoutLeakCheck(std::string& asanOptions) {
    const char* options = std::getenv("ASAN_OPTIONS");
    asanOptions = std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0";
    std::vector<char*> environment{asanOptions.data()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    return environment;
}

// Runs the real plovik-find -r under strace, counting the files and folders it opens.
TracedRun traceFind(const std::string& folder, const std::string& key) {
    const testing::TempFolder io;
    const std::string summary = io.pathOf("summary");
    const std::string threads = std::to_string(kThreads);
    std::vector<std::string> arguments{
        "strace",         "-f", "-c", "-o",    summary, "-e", "trace=openat,open",
        PLOVIK_FIND_PATH, "-r", "-j", threads, folder,  key};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::string asanOptions;
    std::vector<char*> environment = environmentWithoutLeakCheck(asanOptions);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, io.pathOf("out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    TracedRun run;
    pid_t child = 0;
    int status = 0;
    run.exited =
        posix_spawnp(&child, "strace", &actions, nullptr, argv.data(), environment.data()) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    posix_spawn_file_actions_destroy(&actions);
    std::ostringstream out;
    out << std::ifstream(io.pathOf("out")).rdbuf();
    run.out = out.str();
    run.opens = opensIn(summary);
    return run;
}

// A chain of folders a few hundred deep, three files in each: a thread that judges a file opens
// its folder from the nearest folder it still holds, so past the program's own start-up each file
// and folder costs the listing one open, and a judging thread at most one more; opening each
// file's folder from the top, part by part, cost the square of the depth.
TEST(TreeOpensTest, ADeepChainCostsOpensInProportionToItsFilesAndFolders) {
    constexpr std::size_t kDepth = 300;
    const testing::TempFolder empty;
    const testing::TempFolder chain;
    std::string expected;
    std::string folder;
    for (std::size_t level = 0; level < kDepth; ++level) {
        folder += level == 0 ? "d" : "/d";
        chain.makeFolder(folder);
        chain.write(folder + "/a.tav", "*Title \"Plovik\"\n");
        chain.write(folder + "/b.tav", "*Title \"Other\"\n");
        chain.write(folder + "/c.txt", "*Composer \"plovik\"\n");
        expected += folder + "/a.tav\n" + folder + "/c.txt\n";
    }

    const TracedRun startUp = traceFind(empty.path(), "plovik");
    const TracedRun judged = traceFind(chain.path(), "plovik");

    ASSERT_TRUE(startUp.exited && judged.exited);
    EXPECT_EQ(judged.out, expected);
    const std::size_t files = 3 * kDepth;
    EXPECT_LE(judged.opens - startUp.opens, files + (kThreads + 2) * kDepth);
}

}  // namespace
}  // namespace plovik
