#include "player/command_line_words.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLineWords, SplitsAsAWindowsProgramsRuntimeDoes) {
    const struct {
        const char* commandLine;
        Words expected;
    } cases[] = {
        {"", {}},
        {" \t  ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a   b  ", {"a", "b"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("open to the end)", {"open to the end"}},
        {R"(a")", {"a"}},
        // Backslashes count only before a quote.
        {R"(\a\\b\ c\\)", {R"(\a\\b\)", R"(c\\)"}},
        {R"(a\"b c)", {R"(a"b)", "c"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("a\\")", {R"(a\)"}},
        // A doubled quote inside a quoted run is a quote, and the run goes on.
        {R"("a""b")", {R"(a"b)"}},
        {R"("a"" b" c)", {R"(a" b)", "c"}},
        {R"("""")", {R"(")"}},
        // Shift-JIS characters whose second byte is 0x5C stay as they are.
        {"\x95\x5C \x83\x5C.tav", {"\x95\x5C", "\x83\x5C.tav"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitCommandLineWords(c.commandLine), c.expected) << c.commandLine;
    }
}

}  // namespace
}  // namespace plovik
