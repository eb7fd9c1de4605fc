/*
 * Checks the player's parameter string, which is the target followed by one " *<letter>" switch
 * per checked option. It also checks parameterWordsKeepTarget, which tells whether that string
 * still carries the target and switches once it is split.
 */
#include "player/parameter_string.h"

#include <gtest/gtest.h>

#include "support/options_at.h"

namespace plovik {
namespace {

// Switches follow table order whatever order optionsAt is given. For example, {8, 1} gives "*x
// *o". An empty target still leaves the space before the first switch.
TEST(ParameterString, IsTheBareTargetFollowedByTheCheckedSwitchesInTableOrder) {
    const struct {
        const char* target;
        PlayerOptionSet checked;
        const char* expected;
    } cases[] = {
        {"/data/song.tav", {}, "/data/song.tav"},
        {"/data/song.tav", optionsAt({0, 2}), "/data/song.tav *i *p"},
        {"/data/song.tav", optionsAt({8, 1}), "/data/song.tav *x *o"},
        {"/data/song.tav", PlayerOptionSet().set(), "/data/song.tav *i *x *p *e *m *f *s *a *o"},
        {"/data/my song.tav", optionsAt({3}), "/data/my song.tav *e"},
        {"", optionsAt({0}), " *i"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parameterString(c.target, c.checked), c.expected) << c.expected;
    }
}

// Spaces, tabs and backslashes in the target count as kept, but any double quote does not, with or
// without switches.
TEST(ParameterWords, KeepTheTargetAndTheSwitchesUnlessAQuoteChangesThem) {
    const struct {
        const char* target;
        PlayerOptionSet checked;
        bool kept;
    } cases[] = {
        {"/data/song.tav", PlayerOptionSet().set(), true},
        {"/data/my song.tav", optionsAt({0}), true},
        {"/data/my  song\tx.tav", {}, true},
        {"/d/back\\slash\\.tav", optionsAt({1}), true},
        {"", optionsAt({0, 2}), true},
        {"/m/a\"b.tav", {}, false},
        {"/m/a\"b.tav", optionsAt({0, 2}), false},
        {"/m/a\\\"b.tav", {}, false},
        {"/m/\"quoted\".tav", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parameterWordsKeepTarget(c.target, c.checked), c.kept) << c.target;
    }
}

}  // namespace
}  // namespace plovik
