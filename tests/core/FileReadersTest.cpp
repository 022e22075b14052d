// The game's readers of levels, the chapter catalogue, quests and the saved game share their
// rules for numbers and text: one value is accepted or refused alike by all of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/DataModelDocument.h"
#include "core/flow/ChapterCollection.h"
#include "core/level/LevelData.h"
#include "core/level/WordText.h"
#include "features/quests/QuestDefinitionCollection.h"
#include "platform/render/Utf8.h"
#include "platform/ui/TextMarkup.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

// The number each reader took for `value` in an integer member, or nothing when it refused it.
struct Readings {
    // An empty optional means that reader refused the value, and separate fields let a failing
    // case name the reader that disagrees.
    std::optional<int> level, chapter, quest, savedGame;
};

Readings ReadEverywhere(const std::string& value) {
    Readings r;
    std::string error;
    const auto level = LevelData::FromJson(
        Json::parse(R"({"levelId":)" + value +
                    R"(,"levelNo":1,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":[]})"),
        error);
    if (level) r.level = level->levelId;
    const auto chapters = ChapterCollection::FromJson(Json::parse(R"({"chapters":[{"chapterId":)" + value + "}]}"), error);
    if (chapters) r.chapter = chapters->chapters.at(0).chapterId;
    const auto quests =
        QuestDefinitionCollection::FromJson(Json::parse(R"({"definitions":[{"id":)" + value + R"(,"type":1,"goal":1}]})"), error);
    if (quests) r.quest = quests->definitions.at(0).id;
    std::vector<std::string> problems;
    const auto model = DataModelDocument::Read(R"({"lastDailyGiftClaimTime":)" + value + "}", &problems);
    if (problems.empty()) r.savedGame = model->lastDailyGiftClaimTime;
    return r;
}

// Covers both ends of a 32-bit int and the first value beyond the top. 1e10 is whole but too
// large, so checking for a fraction is not enough, and -1e300 must be refused before any cast,
// since converting it to int is undefined.
TEST(FileReaders, TakeAnIntegerOnlyAsAWholeNumberInRange) {
    const struct {
        const char* value;
        std::optional<int> read;
    } cases[] = {
        {"7", 7},
        {"7.0", 7},  // saved games written by other serializers
        {"-2147483648", -2147483648},
        {"2147483647", 2147483647},
        {"2.9", std::nullopt},
        {"2147483648", std::nullopt},
        {"4294967298", std::nullopt},  // would wrap to 2
        {"1e10", std::nullopt},
        {"-1e300", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Readings r = ReadEverywhere(c.value);
        // Two empty optionals compare equal, so the same line checks both acceptance with the
        // right number and refusal.
        EXPECT_EQ(r.level, c.read) << "level";
        EXPECT_EQ(r.chapter, c.read) << "chapter catalogue";
        EXPECT_EQ(r.quest, c.read) << "quests";
        EXPECT_EQ(r.savedGame, c.read) << "saved game";
    }
}

// Each faulty member sits behind valid siblings where possible, so a path that lost an index or
// always said 0 would not match. Only the path is searched for, which leaves the rest of the
// message free to change.
TEST(FileReaders, RefuseAMemberByItsFullPath) {
    std::string error;
    EXPECT_FALSE(ChapterCollection::FromJson(
        Json::parse(R"({"chapters":[{"levelSets":[{}]},{"levelSets":[{},{"rewards":[{"type":2,"amount":1.5}]}]}]})"),
        error));
    // Indices count from zero: second chapter, its second level set, the first reward there, whose
    // amount 1.5 is not whole.
    EXPECT_NE(error.find("chapters[1].levelSets[1].rewards[0].amount"), std::string::npos) << error;
    EXPECT_FALSE(ChapterCollection::FromJson(
        Json::parse(R"({"chapters":[{"levelSets":[{"gradientLeftColor":{"r":1e300}}]}]})"), error));
    EXPECT_NE(error.find("chapters[0].levelSets[0].gradientLeftColor.r"), std::string::npos) << error;
    EXPECT_FALSE(QuestDefinitionCollection::FromJson(
        Json::parse(R"({"definitions":[{"id":1,"type":1,"goal":1},{"id":2,"type":1,"goal":1,"dependencies":[1,0.5]}]})"),
        error));
    // The first definition and the first dependency are valid, so both indices must be 1, pointing
    // at 0.5.
    EXPECT_NE(error.find("definitions[1].dependencies[1]"), std::string::npos) << error;
}

// Tricky UTF-8 and what every decoder of the game and the platform makes of it.
TEST(FileReaders, EveryUtf8DecoderAgreesOnTrickySequences) {
    // A bad sequence gives one U+FFFD for each longest prefix that could still have become valid.
    // E2 82 before "a" is such a prefix and gives one, while in E0 80 AF the 80 can't follow E0,
    // so each byte gives its own.
    const struct {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    } cases[] = {
        {"ascii", "Az", U"Az"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong nul", "\xC1\x80", U"\uFFFD\uFFFD"},
        {"overlong three", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"cut off three", "\xE2\x82" "a", U"\uFFFDa"},
        {"cut off at the end", "a\xF0\x9F\x98", U"a\uFFFD"},
        {"lead then lead", "\xC3\xC3\xA9", U"\uFFFD\u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> platform = Utf8::Decode(c.bytes);
        EXPECT_EQ(std::u32string(platform.begin(), platform.end()), c.decoded) << "drawing";
        // Builds the expected UTF-16 by hand. For U+1F600 the offset is F600: its top bits 3D give
        // D83D and its low ten bits 200 give DE00.
        std::u16string utf16;
        for (const char32_t cp : c.decoded) {
            if (cp >= 0x10000) {
                utf16 += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                utf16 += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                utf16 += static_cast<char16_t>(cp);
            }
        }
        EXPECT_EQ(WordText::ToUtf16(c.bytes), utf16) << "board letters";
        // Only the count is compared here, so each replacement character must take up one piece of
        // its own, just as a letter does.
        EXPECT_EQ(TextMarkup::SplitCodePoints(c.bytes).size(), c.decoded.size()) << "text layout";
        // The saved game keeps well-formed text and replaces the rest as the decoders do.
        DataModel model;
        // The case's bytes go in as the item's product id, the text read back below.
        model.specialOfferData->offerDataItems.push_back({c.bytes, 0, 0, 0});
        const auto back = DataModelDocument::Read(DataModelDocument::Write(model));
        // Compared after decoding, since a malformed id is not expected to come back byte for
        // byte.
        EXPECT_EQ(WordText::ToUtf16(back->specialOfferData->offerDataItems.at(0).productId), utf16) << "saved game";
    }
}

}  // namespace
}  // namespace lexiloop
