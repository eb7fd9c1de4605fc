/*
 * Checks that ioErrorFromErrno maps errno values onto the user's codes and Japanese messages, and
 * that shownMessage adds a full stop by the same rule as errorBoxText.
 */
#include "platform/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace plovik {
namespace {

TEST(IoErrorFromErrno, MapsSystemErrorsOntoTheUserCodes) {
    const struct {
        int errorNumber;
        IoError expected;
    } cases[] = {
        {ENOENT, {2, "ファイルが見つかりません"}},
        {ENAMETOOLONG, {3, "不正なファイル名です"}},
        {ENOTDIR, {3, "不正なファイル名です"}},
        {EMFILE, {4, "オープンしたファイルが多すぎます"}},
        {EACCES, {5, "ファイルへのアクセスが拒否されました"}},
        {ENOSPC, {101, "ディスクがいっぱいです"}},
        {EIO, {EIO, "I/O エラー (5)"}},
        {EBUSY, {EBUSY, "I/O エラー (16)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ioErrorFromErrno(c.errorNumber), c.expected) << c.errorNumber;
    }
}

TEST(ShownMessage, AddsFullStopUnlessMessageEndsAtOrBelowIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"ファイルが見つかりません", "ファイルが見つかりません."},
        {"I/O エラー (5)", "I/O エラー (5)"},
        {"done.", "done."},
        {"a-", "a-"},
        {"a/", "a/."},
        {"", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownMessage(c.message), c.shown) << c.message;
    }
}

}  // namespace
}  // namespace plovik
