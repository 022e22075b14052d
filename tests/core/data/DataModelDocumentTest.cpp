/*
 * Pins down the JSON text form of a player's saved data: what Write produces for a model, what
 * Read makes of a text, and which texts are refused. Two reference documents serve as exact
 * expected output and are compared character by character. Damage comes in two grades: a bad
 * member or inventory entry is replaced, dropped or limited and its path is added to a problem
 * list, while a text that is no JSON object throws UnreadableError.
 */
#include "core/data/DataModelDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lexiloop {
namespace {

const char* const kNewPlayData = R"({"levelId":-1,"levelNo":-1,"version":0,"otherWords":[],"letters":[],"wisdom":0})";

// Member order and the lack of spaces matter, because this is compared with Write's output as a
// plain string. The inventory is empty although a new player has coins: starting amounts such as
// 300 coins enter a model when they are first read.
std::string NewPlayerDocument() {
    return std::string(R"({"version":0,"inventory":[],"progressPlayData":)") + kNewPlayData +
           R"(,"repeatPlayData":)" + kNewPlayData + R"(,"dailyPlayData":)" + kNewPlayData +
           R"(,"tutorialData":{"swipe":false,"hint":false,"dart":false,"multipleHint":false})"
           R"(,"dailyPuzzleData":{"puzzleLevel":0,"isStarted":false,"isFinished":false,"beginTime":0})"
           R"(,"lastDailyGiftClaimTime":0,"welcomeGiftClaimed":false,"totalPayment":0)"
           R"(,"specialOfferData":{"offerDataItems":[]})"
           R"(,"weeklyEventData":{"eventType":0,"beginTime":0,"isCompleted":false})"
           R"(,"hintUseEventData":{"claimedRewardIndex":0},"wordFindEventData":{"claimedRewardIndex":0})"
           R"(,"levelFinishEventData":{"claimedRewardIndex":0},"questsData":{"quests":[]}})";
}

// Laid out exactly as Write emits it, since the round-trip test expects the same characters back.
// It includes values that are easy to lose: a letter outside ASCII (196), a negative grid
// coordinate, and a repeat record still in its new state beside a filled progress record.
const char* const kFilledDocument =
    R"({"version":0,"inventory":[{"type":2,"amount":1250},{"type":1,"amount":57},{"type":102,"amount":4}],)"
    R"("progressPlayData":{"levelId":9001,"levelNo":57,"version":0,)"
    R"("otherWords":[{"word":"tan","found":true},{"word":"ant","found":false}],)"
    R"("letters":[{"position":{"x":0,"y":0},"letter":67,"state":2},{"position":{"x":1,"y":0},"letter":196,"state":1},)"
    R"({"position":{"x":0,"y":-1},"letter":84,"state":0}],"wisdom":3},)"
    R"("repeatPlayData":{"levelId":-1,"levelNo":-1,"version":0,"otherWords":[],"letters":[],"wisdom":0},)"
    R"("dailyPlayData":{"levelId":-1,"levelNo":-1,"version":0,"otherWords":[],"letters":[],"wisdom":0},)"
    R"("tutorialData":{"swipe":true,"hint":true,"dart":false,"multipleHint":false},)"
    R"("dailyPuzzleData":{"puzzleLevel":12,"isStarted":true,"isFinished":false,"beginTime":1766400000},)"
    R"("lastDailyGiftClaimTime":1766300000,"welcomeGiftClaimed":true,"totalPayment":2,)"
    R"("specialOfferData":{"offerDataItems":[{"productId":"offer_1","beginTime":1766000000,"purchaseAmount":1,"shownAmount":3}]},)"
    R"("weeklyEventData":{"eventType":2,"beginTime":1766200000,"isCompleted":false},)"
    R"("hintUseEventData":{"claimedRewardIndex":1},"wordFindEventData":{"claimedRewardIndex":2},)"
    R"("levelFinishEventData":{"claimedRewardIndex":0},)"
    R"("questsData":{"quests":[{"id":1,"type":1,"progress":30,"state":1},{"id":2,"type":12,"progress":0,"state":0}]}})";

TEST(DataModelDocumentTest, NewPlayersDocumentIsExact) {
    EXPECT_EQ(DataModelDocument::Write(DataModel()), NewPlayerDocument());
}

// A null record pointer must not lead to a missing or null member: Write fills in the record a new
// model would have.
TEST(DataModelDocumentTest, AbsentRecordsAreWrittenAsNewRecords) {
    DataModel model;
    model.progressPlayData.reset();
    model.repeatPlayData.reset();
    model.dailyPlayData.reset();
    model.questsData.reset();
    model.tutorialData.reset();
    EXPECT_EQ(DataModelDocument::Write(model), NewPlayerDocument());
}

TEST(DataModelDocumentTest, FilledDocumentReadsAndWritesBackUnchanged) {
    std::vector<std::string> problems;
    auto model = DataModelDocument::Read(kFilledDocument, &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(model->GetInventoryValue(InventoryType::Coin), 1250);
    EXPECT_EQ(model->GetInventoryValue(InventoryType::Flower), 4);
    ASSERT_EQ(model->progressPlayData->letters.size(), 3u);
    const LetterModel& umlaut = *model->progressPlayData->letters[1];
    EXPECT_EQ(umlaut.letter, u'\u00C4');
    EXPECT_EQ(umlaut.GetState(), LetterState::Hint);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ((umlaut.position), (GridPosition{1, 0}));
    EXPECT_TRUE(model->progressPlayData->otherWords.at(0)->found);
    EXPECT_EQ(model->weeklyEventData->eventType, WeeklyEventType::WordFind);
    EXPECT_EQ(model->questsData->quests.at(1).type, QuestType::CompleteXQuests);
    EXPECT_EQ(model->specialOfferData->offerDataItems.at(0).shownAmount, 3);
    EXPECT_EQ(DataModelDocument::Write(*model), kFilledDocument);
}

TEST(DataModelDocumentTest, MembersInAnyOrderUnknownIgnoredMissingBecomeNew) {
    // The order is changed at both levels, with amount before type and version last, and an
    // unknown member sits at each level.
    auto model = DataModelDocument::Read(
        R"({"totalPayment":4,"futureFeature":{"x":[1,2]},"inventory":[{"amount":7,"type":4,"note":"x"}],"version":0})");
    EXPECT_EQ(model->totalPayment, 4);
    EXPECT_EQ(model->GetInventoryValue(InventoryType::Hint), 7);
    ASSERT_TRUE(model->questsData);
    EXPECT_TRUE(model->questsData->quests.empty());
    ASSERT_TRUE(model->progressPlayData);
    EXPECT_EQ(model->progressPlayData->levelNo, -1);
    EXPECT_EQ(model->weeklyEventData->eventType, WeeklyEventType::None);

    // An object with no members is readable and equals a new player, unlike an empty text, which
    // throws.
    auto empty = DataModelDocument::Read("{}");
    EXPECT_EQ(DataModelDocument::Write(*empty), NewPlayerDocument());
}

TEST(DataModelDocumentTest, WrongTypedMembersReadAsMissingAndAreNamed) {
    // Each document holds one fault, named by its path with array positions counted from 0.
    // 4294967296 is 2^32 and does not fit a 32-bit int, 1.5 is no whole number, and 70000 is
    // beyond the 65535 a UTF-16 unit can hold. An explicit null counts as a wrong type, whereas a
    // member left out is no problem.
    const struct {
        const char* document;
        const char* problem;
    } cases[] = {
        {R"({"totalPayment":"3"})", "totalPayment"},
        {R"({"totalPayment":4294967296})", "totalPayment"},
        {R"({"totalPayment":1.5})", "totalPayment"},
        {R"({"welcomeGiftClaimed":1})", "welcomeGiftClaimed"},
        {R"({"inventory":{"type":2}})", "inventory"},
        {R"({"inventory":[{"type":2,"amount":9},5]})", "inventory[1]"},
        {R"({"progressPlayData":[]})", "progressPlayData"},
        {R"({"progressPlayData":{"letters":[{"position":{"x":"1","y":2},"letter":65,"state":0}]}})",
         "progressPlayData.letters[0].position.x"},
        {R"({"progressPlayData":{"letters":[{"position":{"x":1,"y":2},"letter":70000,"state":0}]}})",
         "progressPlayData.letters[0].letter"},
        {R"({"questsData":{"quests":[{"id":1,"state":true}]}})", "questsData.quests[0].state"},
        {R"({"tutorialData":null})", "tutorialData"},
        {R"({"specialOfferData":{"offerDataItems":[{"productId":7}]}})", "specialOfferData.offerDataItems[0].productId"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        std::shared_ptr<DataModel> model;
        ASSERT_NO_THROW(model = DataModelDocument::Read(c.document, &problems)) << c.document;
        // Comparing the whole list also rules out follow-on reports about members inside the
        // faulty value.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.document;
    }
    // The rest of a document with a mistyped member is kept.
    std::vector<std::string> problems;
    auto model = DataModelDocument::Read(R"({"inventory":[{"type":2,"amount":9},"x"],"totalPayment":true,"version":0})", &problems);
    EXPECT_EQ(model->GetInventoryValue(InventoryType::Coin), 9);
    EXPECT_EQ(model->totalPayment, 0);
    EXPECT_EQ(model->tutorialData->swipe, false);
}

TEST(DataModelDocumentTest, StringsAreEscapedAndBrokenUtf8IsReplaced) {
    DataModel model;
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, so
    // the e would turn it into \x1e.
    model.specialOfferData->offerDataItems.push_back({"a\"b\\c\nd\x01" "e\xFF\xC3\x84", 0, 0, 0});
    const std::string text = DataModelDocument::Write(model);
    EXPECT_NE(text.find(R"("productId":"a\"b\\c\nd\u0001e)" "\xEF\xBF\xBD\xC3\x84\""), std::string::npos) << text;
    auto back = DataModelDocument::Read(text);
    // The replacement is one-way: reading undoes the escapes but cannot restore the 0xFF byte.
    EXPECT_EQ(back->specialOfferData->offerDataItems.at(0).productId, "a\"b\\c\nd\x01" "e\xEF\xBF\xBD\xC3\x84");
}

TEST(DataModelDocumentTest, CloneEqualsAWriteAndReRead) {
    auto filled = DataModelDocument::Read(kFilledDocument);
    // The missing records show whether Clone fills them in the same way as a write and re-read
    // does.
    filled->repeatPlayData.reset();
    filled->questsData.reset();
    auto clone = filled->Clone();
    EXPECT_EQ(DataModelDocument::Write(*clone), DataModelDocument::Write(*DataModelDocument::Read(DataModelDocument::Write(*filled))));
    ASSERT_TRUE(clone->repeatPlayData);
    EXPECT_EQ(clone->repeatPlayData->levelNo, -1);
    // These compare pointers, so the clone must own separate letter and tutorial objects.
    EXPECT_NE(clone->progressPlayData->letters.at(0), filled->progressPlayData->letters.at(0));
    EXPECT_NE(clone->tutorialData, filled->tutorialData);
}

TEST(DataModelDocumentTest, TextThatIsNoObjectIsUnreadable) {
    // Besides cut-off text and roots that are no object, extra text after the object is refused.
    // 1e400 exceeds the range of a double and makes the whole text unreadable, while an integer
    // too large for its member costs only that member.
    for (const char* text : {"", "{", "[]", "42", "\"x\"", "null", "{\"version\":0}{", "{\"totalPayment\":1e400}",
                             "{\"inventory\":[{\"type\":2,\"amount\":-1e400}]}"}) {
        EXPECT_THROW(DataModelDocument::Read(text), DataModelDocument::UnreadableError) << text;
    }
    // Nesting beyond any record the game writes is refused before it is parsed.
    const std::string deep = R"({"x":)" + std::string(12000, '[') + std::string(12000, ']') + "}";
    // The brackets are balanced and the unknown member x would otherwise be ignored, so only the
    // depth of 12000 can cause the throw.
    EXPECT_THROW(DataModelDocument::Read(deep), DataModelDocument::UnreadableError);
}

}  // namespace
}  // namespace lexiloop

namespace lexiloop {
namespace {

TEST(DataModelDocumentTest, InventoryKeepsOnlyEntriesTheLedgerCanUseInItsRange) {
    // An entry with a missing, mistyped, unknown or repeated type is dropped and reports its type
    // alone, even if its amount is wrong too; of duplicates the first wins. A number out of range
    // is pulled to the nearest limit: for type 1, 0 becomes 1 and 6402 becomes 6401; for type 2,
    // -3 becomes 0. Whole numbers written as 2.0 are accepted, and type 4 without an amount gets 0
    // with no problem.
    const struct {
        const char* inventory;
        std::vector<std::pair<int, int>> kept;  // type, amount
        std::vector<std::string> problems;
    } cases[] = {
        {R"([{"amount":5},{"type":1,"amount":57}])", {{1, 57}}, {"inventory[0].type"}},
        {R"([{"type":"Coin","amount":"lots"},{"type":1,"amount":57}])", {{1, 57}}, {"inventory[0].type"}},
        {R"([{"type":1,"amount":57},{"type":1,"amount":3}])", {{1, 57}}, {"inventory[1].type"}},
        {R"([{"type":0,"amount":1},{"type":104,"amount":1},{"type":2,"amount":8}])", {{2, 8}},
         {"inventory[0].type", "inventory[1].type"}},
        {R"([{"type":1,"amount":0},{"type":2,"amount":-3}])", {{1, 1}, {2, 0}},
         {"inventory[0].amount", "inventory[1].amount"}},
        {R"([{"type":1,"amount":6402},{"type":103,"amount":3000000000}])", {{1, 6401}, {103, 2147483647}},
         {"inventory[0].amount", "inventory[1].amount"}},
        {R"([{"type":1,"amount":6401},{"type":2.0,"amount":7.0},{"type":4}])", {{1, 6401}, {2, 7}, {4, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inventory);
        std::vector<std::string> problems;
        const auto model = DataModelDocument::Read(std::string(R"({"inventory":)") + c.inventory + "}", &problems);
        std::vector<std::pair<int, int>> kept;
        for (const auto& item : model->inventory) kept.emplace_back(static_cast<int>(item.type), item.amount);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(problems, c.problems);
    }
    // A hundred thousand unknown kinds cost nothing after reading.
    std::string many = R"({"inventory":[)";
    // The types run from 1000 to 100999, so only the closing coin entry survives.
    for (int i = 0; i < 100000; ++i) many += R"({"type":)" + std::to_string(1000 + i) + R"(,"amount":1},)";
    many += R"({"type":2,"amount":5}]})";
    EXPECT_EQ(DataModelDocument::Read(many)->inventory.size(), 1u);
}

}  // namespace
}  // namespace lexiloop
