/*
 * Checks that level assets are read strictly and written back in the same form. FromJson gives
 * either a level or nothing together with a reason in error, and the tests look at both results.
 * The good case is a fixture file that has to survive the round trip unchanged; the broken ones
 * are short inline texts, matched by the part of the reason that names the rule they break.
 */
#include "core/level/LevelData.h"

#include <fstream>

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

Json ReadFixture(const std::string& path) {
    std::ifstream in(std::string(LEXILOOP_TEST_FIXTURES) + "/" + path);
    // Parsing throws if the file cannot be opened, as the stream then yields no text. A missing
    // fixture thus fails the test at once.
    return Json::parse(in);
}

TEST(LevelData, ReadsAnAssetAndWritesItBackInTheSameForm) {
    const Json json = ReadFixture("Levels/en/Progress/Level-1.json");
    std::string error;
    const auto level = LevelData::FromJson(json, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->levelId, 101);
    EXPECT_EQ(level->levelNo, 1);
    // Stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(level->words.size(), 3u);
    EXPECT_EQ(level->words[1].word, "RAT");
    EXPECT_EQ(level->words[1].startPosition, (GridPosition{3, 2}));
    EXPECT_EQ(level->words[1].direction, WordDirection::Vertical);
    EXPECT_EQ(level->otherWords, (std::vector<std::string>{"ARTS", "TSAR", "ART"}));
    // ordered_json keeps members in the order they were read or added, so equal text means that
    // the order of the members is kept too.
    EXPECT_EQ(level->ToJson().dump(), json.dump());
}

TEST(LevelData, RejectsBrokenAssetsWithAReason) {
    struct Case {
        const char* name;
        const char* json;
        const char* reasonPart;
    };
    // The id 4294967298 is 2^32 + 2 and would turn into 2 if cut to 32 bits. CAT has its last
    // letter two cells from its start: x = 2147483646 would end at 2147483648, one past the
    // largest int, and y = -2147483647 going down would end at -2147483649, one below the
    // smallest. TET needs two Ts where TEA offers one. Rows that break a number also have an empty
    // word list, so their reason shows that the numbers are checked first.
    const Case cases[] = {
        {"not an object", R"([1,2])", "not a JSON object"},
        {"missing id", R"({"levelNo":1,"words":[],"otherWords":[]})", "levelId"},
        {"text id", R"({"levelId":"7","levelNo":1,"words":[],"otherWords":[]})", "levelId"},
        {"no words member", R"({"levelId":1,"levelNo":1,"otherWords":[]})", "words"},
        {"no board words", R"({"levelId":1,"levelNo":1,"words":[],"otherWords":["CAT"]})", "no board words"},
        {"word without position",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","direction":0}],"otherWords":[]})", "startPosition"},
        {"fractional x",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0.5,"y":0},"direction":0}],"otherWords":[]})",
         "x"},
        {"unknown direction",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":2}],"otherWords":[]})",
         "direction"},
        {"empty board word",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0},{"word":"","startPosition":{"x":0,"y":0},"direction":1}],"otherWords":[]})",
         "no letters"},
        {"empty extra word",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":[""]})",
         "no letters"},
        {"extra word off the wheel",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":["DOG"]})",
         "DOG"},
        {"letter used twice but offered once",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"TEA","startPosition":{"x":0,"y":0},"direction":0},{"word":"TET","startPosition":{"x":0,"y":0},"direction":1}],"otherWords":[]})",
         "TET"},
        {"id beyond 32 bits", R"({"levelId":4294967298,"levelNo":1,"words":[],"otherWords":[]})", "levelId"},
        {"fractional number", R"({"levelId":1,"levelNo":2.9,"words":[],"otherWords":[]})", "levelNo"},
        {"runs off the grid to the right",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":2147483646,"y":0},"direction":0}],"otherWords":[]})",
         "words[0].startPosition"},
        {"runs off the grid downwards",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":-2147483647},"direction":1}],"otherWords":[]})",
         "words[0].startPosition"},
        {"extra word not text",
         R"({"levelId":1,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":[3]})",
         "otherWords[0]"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(Json::parse(c.json), error)) << c.name;
        // Looking for the expected part makes sure that a text is refused for its own fault and
        // not for some other one.
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(LevelData, WheelCheckIgnoresCase) {
    // The two words share their letters but not their case; a comparison by exact character would
    // refuse "act" against "Cat".
    const auto json = Json::parse(
        R"({"levelId":1,"levelNo":1,"words":[{"word":"Cat","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":["act"]})");
    std::string error;
    EXPECT_TRUE(LevelData::FromJson(json, error)) << error;
}

}  // namespace
}  // namespace lexiloop
