/*
 * Checks which level records are accepted as playable and what reason is given for refusing one.
 * Each case starts from the small valid level of Playable, changes it as JSON, and lets ProblemOf
 * turn it into LevelData and ask for the first problem. An empty answer means the level passes;
 * otherwise the text names the word by its position, counted from 1.
 */
#include "core/level/LevelValidation.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

// The start is the cell of the first letter; direction 0 runs right and 1 runs down.
Json Word(const std::string& text, int x, int y, int direction) {
    return {{"word", text}, {"startPosition", {{"x", x}, {"y", y}}}, {"direction", direction}};
}

// EAT across from (0, 2) and TEA down from (2, 2), sharing the T; extra words from the same wheel.
Json Playable() {
    // TEA covers y 2, 1 and 0, so it ends on the bottom row, and starting it one row lower is
    // enough to push it off the board.
    return {{"levelId", 7},
            {"levelNo", 3},
            {"words", Json::array({Word("EAT", 0, 2, 0), Word("TEA", 2, 2, 1)})},
            {"otherWords", Json::array({"ATE", "ETA"})}};
}

// The record as read, built directly so that only these checks judge it.
std::string ProblemOf(const Json& json) {
    // Indexing a const JSON object requires the key to be there, so an edit may change or empty
    // these fields but must not remove them.
    LevelData level;
    level.levelId = json["levelId"];
    level.levelNo = json["levelNo"];
    for (const auto& w : json["words"]) {
        level.words.push_back({w["word"].get<std::string>(),
                               {w["startPosition"]["x"].get<int>(), w["startPosition"]["y"].get<int>()},
                               static_cast<WordDirection>(w["direction"].get<int>())});
    }
    for (const auto& w : json["otherWords"]) level.otherWords.push_back(w.get<std::string>());
    return LevelValidation::Problem(level);
}

TEST(LevelValidation, APlayableLevelPasses) {
    EXPECT_EQ(ProblemOf(Playable()), "");

    // An extra word that repeats a board word is never matched, but the level still finishes.
    Json repeated = Playable();
    // "Tea" repeats the board word TEA in another case. Only a repeat among the board words
    // themselves is refused.
    repeated["otherWords"].push_back("Tea");
    EXPECT_EQ(ProblemOf(repeated), "");

    // The limits themselves are playable: a ten-letter word across a full board row, and
    // letters with case the wheel shows upper case.
    Json wide = Playable();
    // Ä and Σ take two bytes each in UTF-8, so the ten-letter limit counts letters, not bytes. The
    // long word covers x 0 to 9, and "jig" starts on its last cell, (9, 9), where j has to agree
    // with J despite the case.
    wide["words"] = Json::array({Word("ÄBCDΣFGHIJ", 0, 9, 0), Word("jig", 9, 9, 1)});
    wide["otherWords"] = Json::array({"äbc", "σig"});
    EXPECT_EQ(ProblemOf(wide), "");
}

TEST(LevelValidation, RefusesLevelsAPlayerCannotFinish) {
    const struct {
        const char* name;
        void (*edit)(Json&);
        // Only a part of the message is compared, so its other wording can change freely. Playable
        // has two board words and two extra words, which makes an appended one number 3.
        const char* reasonPart;
    } cases[] = {
        {"a one-letter board word", [](Json& j) { j["words"].push_back(Word("E", 0, 0, 0)); },
         "board word 3 'E' has 1 letters"},
        {"a two-letter extra word, which the wheel never submits",
         [](Json& j) { j["otherWords"].push_back("AT"); }, "extra word 3 'AT' has 2 letters"},
        {"the same board word in two cases",
         [](Json& j) { j["words"].push_back(Word("eat", 0, 0, 0)); }, "board word 3 'eat' repeats board word 1 'EAT'"},
        {"crossing letters that disagree", [](Json& j) { j["words"][1] = Word("AET", 2, 2, 1); },
         "board word 2 'AET' crosses board word 1 'EAT' at (2, 2) with another letter"},
        {"a board word the wheel lacks letters for", [](Json& j) { j["words"].push_back(Word("TAT", 0, 0, 0)); },
         "board word 3 'TAT' cannot be spelled from the wheel of board word 1 'EAT'"},
        {"an extra word the wheel lacks letters for", [](Json& j) { j["otherWords"].push_back("DOG"); },
         "extra word 3 'DOG' cannot be spelled"},
        {"no board words", [](Json& j) { j["words"] = Json::array(); }, "no board words"},
        {"a word longer than the wheel holds",
         [](Json& j) { j["otherWords"].push_back("ETAETAETAET"); }, "has 11 letters; words have 3 to 10"},
        {"a word running off the right of the board", [](Json& j) { j["words"][0] = Word("EAT", 8, 2, 0); },
         "board word 1 'EAT' runs off the board"},
        {"a word running below the board", [](Json& j) { j["words"][1] = Word("TEA", 2, 1, 1); },
         "board word 2 'TEA' runs off the board"},
        {"a word left of the board", [](Json& j) { j["words"][0]["startPosition"]["x"] = -1; }, "runs off the board"},
        {"a word at the far end of the int range",
         [](Json& j) { j["words"][0]["startPosition"]["x"] = 2147483646; }, "runs off the board"},
        {"a space for a letter", [](Json& j) { j["otherWords"].push_back("E T"); }, "a space or a control character"},
        {"bytes that are not UTF-8", [](Json& j) { j["otherWords"].push_back(std::string("TE\xff")); },
         "not UTF-8 text"},
        {"a letter outside one tile", [](Json& j) { j["otherWords"].push_back("TE\xF0\x9F\x98\x80"); },
         "does not fit on one tile"},
        // The wheel shows dotless i as I, which folds back to a dotted i: never spelled.
        {"a letter the wheel shows as another", [](Json& j) { j["otherWords"].push_back("TE\xC4\xB1"); },
         "cannot spell back"},
    };
    // Some cases sit right at an edge. TAT needs two Ts where EAT's wheel has one, so letters are
    // counted, not just looked up. A start at x 2147483646 puts EAT's last letter at 2147483648,
    // one more than a 32-bit int holds, and it must still be reported as off the board rather than
    // wrap round.
    for (const auto& c : cases) {
        // A fresh level per case keeps one edit from hiding or causing the problem of the next.
        // The JSON value is built in memory and never written out, so the stray byte in one of the
        // words reaches the check unchanged.
        Json level = Playable();
        c.edit(level);
        EXPECT_NE(ProblemOf(level).find(c.reasonPart), std::string::npos)
            << c.name << ": got \"" << ProblemOf(level) << "\"";
    }
}

TEST(LevelValidation, NamesAnOverlongWordWithoutCopyingIt) {
    Json level = Playable();
    // The message has to give the true length while staying under 200 bytes, so the word itself
    // cannot be quoted in full.
    level["otherWords"].push_back(std::string(100000, 'E'));
    const std::string problem = ProblemOf(level);
    EXPECT_NE(problem.find("has 100000 letters"), std::string::npos) << problem;
    EXPECT_LT(problem.size(), 200u);
}

}  // namespace
}  // namespace lexiloop
