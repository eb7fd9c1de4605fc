#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/deep_chain.h"
#include "support/descriptor_limit.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

// Far below the depth of the trees searched, and a quarter of the 1,024 a process may have by
// default.
constexpr rlim_t kDescriptorLimit = 256;

// Runs the real plovik-find with its descriptors limited as `ulimit -n` limits them; its output,
// none unless it ended well.
std::optional<std::string> findWithinTheLimit(std::vector<std::string> arguments) {
    const testing::TempFolder io;
    const std::string out = io.pathOf("out");
    std::vector<char*> argv{const_cast<char*>(PLOVIK_FIND_PATH)};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (testing::lowerDescriptorLimit(kDescriptorLimit) && ::dup2(output, 1) == 1) {
            ::execv(PLOVIK_FIND_PATH, argv.data());
        }
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::ostringstream found;
    found << std::ifstream(out).rdbuf();
    return found.str();
}

std::string linesOf(const std::vector<std::string>& names) {
    std::string lines;
    for (const std::string& name : names) {
        lines += name + '\n';
    }
    return lines;
}

// A chain of folders 2,000 deep, every folder of which waits for three more while the chain below
// it is listed, and whose 6,000 files each lie in a folder of their own: every file is found by
// one judging thread and by several.
TEST(TreeDescriptorsTest, ADeepTreeIsSearchedWholeWithinTheLimit) {
    const testing::TempFolder chain;
    const std::vector<std::string> files = testing::makeDeepChain(chain.path(), 2000);
    ASSERT_LT(chain.path().size() + 1 + files.front().size(), std::size_t{PATH_MAX});
    for (const char* threads : {"1", "4"}) {
        EXPECT_EQ(findWithinTheLimit({"--no-cache", "-r", "-j", threads, chain.path(), "plovik"}),
                  linesOf(files))
            << threads << " threads";
    }
}

// Folders of long names nested past the longest path the system takes: the files whose paths
// it takes are found, the others left out, and the search ends well.
TEST(TreeDescriptorsTest, ATreeDeeperThanTheLongestPathIsSearchedAsFarAsItGoes) {
    const testing::TempFolder chain;
    std::vector<std::string> fitting;
    for (const std::string& file :
         testing::makeDeepChain(chain.path(), 30, std::string(200, 'a'))) {
        if (chain.path().size() + 1 + file.size() < PATH_MAX) {
            fitting.push_back(file);
        }
    }
    ASSERT_FALSE(fitting.empty());
    ASSERT_LT(fitting.size(), 30U * std::size(testing::kChainLeaves));
    EXPECT_EQ(findWithinTheLimit({"--no-cache", "-r", "-j", "4", chain.path(), "plovik"}),
              linesOf(fitting));
}

}  // namespace
}  // namespace plovik
