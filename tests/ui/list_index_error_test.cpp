/*
 * Checks that the list-index error message quotes the index it was given.
 */
#include "ui/lists/list_index_error.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

TEST(ListIndexErrorMessage, GivesTheIndex) {
    EXPECT_EQ(listIndexErrorMessage(-1), "リストのインデックスが範囲を超えています (-1)");
}

}  // namespace
}  // namespace plovik
