/*
 * Draws 200 ids of 28 characters each and checks their length and alphabet, that no two are equal,
 * and that every allowed symbol turns up somewhere.
 */
#include "platform/cloud/SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace lexiloop {
namespace {

TEST(SecureRandomTest, IdsAreLettersAndDigitsOfTheAskedLengthAndDiffer) {
    std::set<std::string> seen;
    std::set<char> characters;
    for (int i = 0; i < 200; ++i) {
        const std::string id = SecureRandom::Alphanumeric(28);
        ASSERT_EQ(id.size(), 28u);
        for (char c : id) {
            ASSERT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << id;
            characters.insert(c);
        }
        seen.insert(id);
    }
    // A repeated id would merge with its twin in the set and leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
    // 5,600 draws over 62 symbols reach every one of them.
    EXPECT_EQ(characters.size(), 62u);
}

}  // namespace
}  // namespace lexiloop
