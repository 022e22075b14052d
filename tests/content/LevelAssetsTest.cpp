// Every committed level must be a playable crossword: the checks a player would notice first
// (a missing level, a word that cannot be swiped, a board word no dictionary knows, a stray run of
// letters, a board off screen). Board words must be familiar (ranked by the word-frequency list
// the generator used) and the levels must follow the designed difficulty curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <unordered_set>

#include "content/AssetFiles.h"
#include "core/level/LevelData.h"
#include "core/level/LevelFactory.h"
#include "core/level/LevelValidation.h"
#include "DifficultyCurve.h"
#include "SpellingDictionary.h"
#include "WordLists.h"
#include "WordRanks.h"

namespace lexiloop::content {
namespace {

constexpr int kProgressLevels = 6400;
constexpr int kDailyLevels = 44;
constexpr int kMaxSide = 10;
// The vocabulary rules: levels 1-500 use only the 10,000 most frequent words; everywhere at least
// 97 % of board-word uses are among the 20,000 and none beyond the 40,000.
constexpr int kEarlyLevels = 500;
constexpr int kEarlyRank = 10000;
constexpr int kCommonRank = 20000;
constexpr double kCommonShare = 0.97;
constexpr int kLastRank = 40000;

struct Word {
  std::string text;
  int x = 0, y = 0, direction = 0;
  // Across words grow towards larger x and down words towards smaller y: "act" at (1, 2) with
  // direction 1 covers (1, 2), (1, 1) and (1, 0).
  std::pair<int, int> Cell(int i) const { return direction == 0 ? std::pair{x + i, y} : std::pair{x, y - i}; }
};

// A level that cannot be read keeps these defaults: id and number 0, no words and an empty wheel.
// Callers still get a usable value, and the reason is in the problem list.
struct Level {
  int levelId = 0;
  int levelNo = 0;
  std::vector<Word> words;
  std::vector<std::string> otherWords;
  std::string wheel;  // the longest word: board words first, ties to the earliest
};

// The generator's own exclusions: a word added to them later must not stay in a committed level.
const WordLists& Exclusions() {
  // Loaded once, on the first call. A failed load is recorded in the test that happens to call
  // first; later calls do not try again.
  static const WordLists lists = [] {
    WordLists l;
    std::string error;
    const std::string data = LEXILOOP_LEVELGEN_DATA;
    if (!l.LoadExclusions(data + "/blocklist.txt", data + "/abbreviations.txt", error)) ADD_FAILURE() << error;
    return l;
  }();
  return lists;
}

// The ranks the generator chose board words by, and the words it keeps off boards although they
// rank high (archaic forms, halves of contractions).
const WordRanks& Ranks() {
  static const WordRanks ranks = [] {
    WordRanks r;
    std::string error;
    if (!r.Load(std::string(LEXILOOP_LEVELGEN_DATA) + "/word-ranks.txt", error)) ADD_FAILURE() << error;
    return r;
  }();
  return ranks;
}

const std::unordered_set<std::string>& Unfamiliar() {
  static const std::unordered_set<std::string> words = [] {
    std::unordered_set<std::string> w;
    std::string error;
    if (!WordLists::ReadWordFile(std::string(LEXILOOP_LEVELGEN_DATA) + "/unfamiliar.txt", w, error)) ADD_FAILURE() << error;
    return w;
  }();
  return words;
}

// Board words must be words a player knows: en_US's hunspell dictionary (hunspell-en-us) has them.
const SpellingDictionary& Spelling() {
  static const auto dictionary = [] {
    auto d = std::make_unique<SpellingDictionary>();
    std::string error;
    if (!d->Open(SpellingDictionary::kDefaultFolder, SpellingDictionary::kDefaultName, error)) ADD_FAILURE() << error;
    return d;
  }();
  return *dictionary;
}

// Lower-case a-z, three letters or more, not an abbreviation and not blocked.
std::string WordProblem(const std::string& w) {
  // The result is empty for an acceptable word. Otherwise it is the first reason that applies,
  // worded to follow the quoted word, so one word adds at most one such problem.
  if (!WordLists::IsPlainWord(w)) return "is not a plain a-z word of 3+ letters";
  if (Exclusions().IsAbbreviation(w)) return "is an abbreviation";
  if (Exclusions().IsBlocked(w)) return "is on the blocklist";
  return {};
}

// Reads the stored form through the game's own record and factory, as a level start does; any
// problem goes into `problems`. The wheel is the model's longest word.
Level Parse(const nlohmann::ordered_json& json, std::vector<std::string>& problems) {
  Level level;
  // Returns at once when the members differ, because the lookups by name below need them to exist.
  if (Keys(json) != std::vector<std::string>{"levelId", "levelNo", "words", "otherWords"}) {
    problems.push_back("fields are not levelId, levelNo, words, otherWords");
    return level;
  }
  for (const auto& w : json["words"]) {
    // The order of these tests matters: the record must be an object with the right keys before
    // its startPosition is looked up.
    if (!w.is_object() || Keys(w) != std::vector<std::string>{"word", "startPosition", "direction"} ||
        Keys(w["startPosition"]) != std::vector<std::string>{"x", "y"})
      problems.push_back("a word record has other fields");
  }
  std::string error;
  auto data = LevelData::FromJson(json, error);
  if (!data) {
    problems.push_back("the game cannot read it: " + error);
    return level;
  }
  // Does not return, so that the word and board checks can still name the details of what is
  // wrong.
  if (auto problem = LevelValidation::Problem(*data); !problem.empty())
    problems.push_back("the game refuses it as unplayable: " + problem);
  // A round trip: a value that the record drops or changes shows up as a difference.
  if (data->ToJson() != json) problems.push_back("the game's record writes it back differently");
  level.levelId = data->levelId;
  level.levelNo = data->levelNo;
  for (const auto& w : data->words)
    level.words.push_back({w.word, w.startPosition.x, w.startPosition.y, static_cast<int>(w.direction)});
  level.otherWords = data->otherWords;
  auto model = LevelFactory().Create(*data, nullptr);
  level.wheel = model->GetLongestWord();
  return level;
}

// Each letter of the word uses up one of the wheel's. With the wheel "cat", "act" passes, while
// "tact" fails at its second t, whose count drops to -1. A letter the wheel lacks starts at 0 and
// fails at once.
bool Spellable(const std::string& word, const std::string& wheel) {
  std::map<char, int> left;
  for (char c : wheel) ++left[c];
  for (char c : word)
    if (--left[c] < 0) return false;
  return true;
}

// The crossword rules: letters agree where words cross, every run of two or more letters is a
// board word, the words form one connected board, the board starts at (0, 0) and fits 10 x 10.
void CheckBoard(const Level& level, std::vector<std::string>& problems) {
  if (level.words.size() < 2) problems.push_back("fewer than two board words");
  // The letter at each occupied cell. The map below it holds the indices of the words covering
  // that cell, two where words cross, and later serves to join words into one board.
  std::map<std::pair<int, int>, char> cells;
  std::map<std::pair<int, int>, std::vector<size_t>> owners;
  for (size_t k = 0; k < level.words.size(); ++k) {
    const Word& w = level.words[k];
    if (w.direction != 0 && w.direction != 1) problems.push_back(w.text + ": direction is not 0 or 1");
    for (int i = 0; i < static_cast<int>(w.text.size()); ++i) {
      // The first word to reach a cell sets its letter, so a disagreement is reported against the
      // later word. With "cat" across from (0, 2) and "tac" down from (1, 2), the cell (1, 2)
      // already holds a when "tac" brings its t.
      auto [it, fresh] = cells.emplace(w.Cell(i), w.text[static_cast<size_t>(i)]);
      if (!fresh && it->second != w.text[static_cast<size_t>(i)])
        problems.push_back(w.text + ": crossing letters disagree");
      owners[w.Cell(i)].push_back(k);
    }
  }
  // Without letters there is no first cell to start the bounds from and nothing to connect.
  if (cells.empty()) return;
  int minX = cells.begin()->first.first, maxX = minX, minY = cells.begin()->first.second, maxY = minY;
  for (const auto& [pos, c] : cells) {
    minX = std::min(minX, pos.first), maxX = std::max(maxX, pos.first);
    minY = std::min(minY, pos.second), maxY = std::max(maxY, pos.second);
  }
  if (minX != 0 || minY != 0) problems.push_back("smallest x and y are not 0");
  // With coordinates counted from 0 the side is the largest one plus 1, so 9 is the last that
  // fits. Negative coordinates are caught by the check above.
  if (maxX + 1 > kMaxSide || maxY + 1 > kMaxSide) problems.push_back("board larger than 10 x 10");

  // The length is part of the entry, so a word lengthened by a letter touching its end does not
  // pass as the word itself.
  std::set<std::tuple<int, int, int, size_t>> starts;  // x, y, direction, length
  for (const auto& w : level.words) starts.emplace(w.x, w.y, w.direction, w.text.size());
  for (const auto& [pos, c] : cells) {
    auto [x, y] = pos;
    // Across runs grow towards larger x; down runs towards smaller y.
    for (auto [dx, dy, dir] : {std::tuple{1, 0, 0}, std::tuple{0, -1, 1}}) {
      // A cell with a neighbour before it lies inside a run that is counted from its first letter.
      // For down runs the cell before is the one at y + 1.
      if (cells.count({x - dx, y - dy})) continue;
      size_t n = 1;
      while (cells.count({x + dx * static_cast<int>(n), y + dy * static_cast<int>(n)})) ++n;
      // A single letter is no run. With "cat" at y 1 right above "act" at y 0, column 0 reads "ca"
      // downwards from (0, 1), and no word of length 2 starts there.
      if (n >= 2 && !starts.count({x, y, dir, n}))
        problems.push_back("a run of " + std::to_string(n) + " letters at (" + std::to_string(x) + ", " +
                           std::to_string(y) + ") is not a board word");
    }
  }

  // Disjoint sets over the word indices: each word starts as its own root, and words that share a
  // cell are merged. Words that merely lie side by side share no cell and stay apart.
  std::vector<size_t> parent(level.words.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Follows the parents to the root and shortens the chain on the way, so that later lookups take
  // fewer steps.
  auto find = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (const auto& [pos, list] : owners)
    for (size_t k : list) parent[find(k)] = find(list.front());
  // Word 0 stands for the whole board, so words in a group without it are the ones reported. It
  // exists, because an empty board has returned above.
  for (size_t k = 0; k < level.words.size(); ++k)
    if (find(k) != find(0)) problems.push_back(level.words[k].text + ": not connected to the board");
}

void CheckWords(const Level& level, std::vector<std::string>& problems) {
  std::set<std::string> board, extra;
  for (const auto& w : level.words) {
    if (auto p = WordProblem(w.text); !p.empty()) problems.push_back("board word '" + w.text + "' " + p);
    else if (!Spelling().Accepts(w.text))
      problems.push_back("board word '" + w.text + "' is not in the en_US spelling dictionary");
    else if (Unfamiliar().count(w.text))
      problems.push_back("board word '" + w.text + "' is archaic or half a contraction");
    else if (!Ranks().Within(w.text, kLastRank))
      problems.push_back("board word '" + w.text + "' is not among the 40,000 most frequent words");
    if (!board.insert(w.text).second) problems.push_back(w.text + ": twice on the board");
    if (!Spellable(w.text, level.wheel)) problems.push_back(w.text + ": not spellable from " + level.wheel);
  }
  for (const auto& w : level.otherWords) {
    if (auto p = WordProblem(w); !p.empty()) problems.push_back("extra word '" + w + "' " + p);
    if (!extra.insert(w).second) problems.push_back(w + ": twice among the extra words");
    if (board.count(w)) problems.push_back(w + ": extra word is on the board");
    if (!Spellable(w, level.wheel)) problems.push_back(w + ": not spellable from " + level.wheel);
  }
}

// The level against its place on the curve: wheel size, board words and how rare they may be.
void CheckPlan(const Level& level, const LevelPlan& plan, bool early, std::vector<std::string>& problems) {
  if (static_cast<int>(level.wheel.size()) != plan.wheel)
    problems.push_back("a wheel of " + std::to_string(level.wheel.size()) + " letters, the curve has " +
                       std::to_string(plan.wheel));
  if (static_cast<int>(level.words.size()) != plan.words)
    problems.push_back(std::to_string(level.words.size()) + " board words, the curve has " + std::to_string(plan.words));
  int rare = 0;
  for (const auto& w : level.words) {
    const int rank = Ranks().Rank(w.text);
    if (rank == 0) continue;  // reported by CheckWords
    if (early && rank > kEarlyRank)
      problems.push_back("board word '" + w.text + "' is not among the 10,000 most frequent words (rank " +
                         std::to_string(rank) + ")");
    if (rank <= plan.commonRank) continue;
    ++rare;
    if (rank > plan.rareRank)
      problems.push_back("board word '" + w.text + "' ranks " + std::to_string(rank) + ", the curve allows " +
                         std::to_string(plan.commonRank) +
                         (plan.rareWords ? " and one up to " + std::to_string(plan.rareRank) : std::string()));
  }
  if (rare > plan.rareWords)
    problems.push_back(std::to_string(rare) + " board words rarer than rank " + std::to_string(plan.commonRank) +
                       ", the curve allows " + std::to_string(plan.rareWords));
}

// Reads and checks one level; returns it for the cross-level checks.
Level CheckLevel(const std::string& mode, int no, std::vector<std::string>& problems) {
  const std::string path = "Levels/en/" + mode + "/Level-" + std::to_string(no);
  std::vector<std::string> own;
  Level level;
  auto json = ReadAsset(path);
  if (!json) {
    own.push_back("missing or not JSON");
  } else {
    level = Parse(*json, own);
    if (level.levelNo != no) own.push_back("levelNo " + std::to_string(level.levelNo));
    if (level.levelId <= 0) own.push_back("levelId is not positive");
    CheckWords(level, own);
    CheckBoard(level, own);
    if (mode == "Progress") CheckPlan(level, DifficultyCurve::Progress(no), no <= kEarlyLevels, own);
    else CheckPlan(level, DifficultyCurve::Daily(), true, own);
  }
  for (const auto& p : own) problems.push_back(path + ": " + p);
  return level;
}

// Sorted, so the order of the words does not matter: "cat" and "act" give "act,cat," either way.
// Positions are left out, so the same words in another layout count as the same board.
std::string BoardKey(const Level& level) {
  std::vector<std::string> words;
  for (const auto& w : level.words) words.push_back(w.text);
  std::sort(words.begin(), words.end());
  std::string key;
  for (const auto& w : words) key += w + ",";
  return key;
}

// Shows the first 20 problems and counts the rest, which keeps the message readable when many
// levels fail alike.
std::string Report(const std::vector<std::string>& problems) {
  std::string text;
  for (size_t i = 0; i < problems.size() && i < 20; ++i) text += problems[i] + "\n";
  if (problems.size() > 20) text += "... and " + std::to_string(problems.size() - 20) + " more\n";
  return text;
}

// The levels are checked in slices so that the test runner can spread them over its jobs.
constexpr int kSlice = 400;

class LevelSlice : public testing::TestWithParam<int> {};

TEST_P(LevelSlice, EveryLevelIsAPlayableCrossword) {
  std::vector<std::string> problems;
  // The parameter is a slice index from 0: slice 0 covers levels 1 to 400 and slice 15 covers 6001
  // to 6400.
  const int first = GetParam() * kSlice + 1;
  for (int no = first; no < first + kSlice && no <= kProgressLevels; ++no) CheckLevel("Progress", no, problems);
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// Rounds up so that a partly filled last slice would still run: (6400 + 399) / 400 = 16, and Range
// leaves out its end, giving slices 0 to 15.
INSTANTIATE_TEST_SUITE_P(Progress, LevelSlice, testing::Range(0, (kProgressLevels + kSlice - 1) / kSlice));

// The daily puzzles are a steady medium: every one has the daily plan's wheel and word count
// (CheckLevel holds them to it) and of the 10,000 most frequent words only.
TEST(LevelAssets, DailyPuzzlesArePlayableCrosswordsOfSteadyMediumDifficulty) {
  std::vector<std::string> problems;
  for (int no = 1; no <= kDailyLevels; ++no) CheckLevel("Daily", no, problems);
  EXPECT_TRUE(problems.empty()) << Report(problems);
  EXPECT_GE(DifficultyCurve::Daily().wheel, 5);
  EXPECT_LE(DifficultyCurve::Daily().wheel, 7);
}

// Collects only the id and the board words of a level file; building the whole document for
// all 6,444 files would make this the slowest check by far.
struct IdAndWords : nlohmann::json_sax<nlohmann::json> {
  int levelId = 0;
  std::vector<std::string> words;
  // The key whose value is expected next. A string or an integer clears it, so a value is taken
  // only directly after its own key, and strings inside otherWords are passed over.
  std::string lastKey;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  // The parser reports non-negative integers as unsigned and negative ones as signed, so both
  // callbacks lead to Take.
  bool number_integer(number_integer_t v) override { return Take(static_cast<int>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Take(static_cast<int>(v)); }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t& v) override {
    if (lastKey == "word") words.push_back(v);
    lastKey.clear();
    return true;
  }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t& k) override {
    lastKey = k;
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Returning false makes sax_parse return false, which the caller reports as a file that is not
  // JSON. The other callbacks return true to keep the parse going.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  bool Take(int v) {
    if (lastKey == "levelId") levelId = v;
    lastKey.clear();
    return true;
  }
};

TEST(LevelAssets, LevelsHaveUniqueIdsAndDistinctBoards) {
  std::vector<std::string> problems;
  // Ids must be unique across progress and daily levels together, while the board map below is
  // filled from progress levels only.
  std::map<int, std::string> ids;
  std::map<std::string, int> boards;
  for (auto [mode, count] : {std::pair{"Progress", kProgressLevels}, std::pair{"Daily", kDailyLevels}}) {
    for (int no = 1; no <= count; ++no) {
      const std::string path = "Levels/en/" + std::string(mode) + "/Level-" + std::to_string(no);
      std::string name = std::string(mode) + " " + std::to_string(no);
      std::ifstream in(AssetFile(path));
      IdAndWords found;
      if (!in || !nlohmann::json::sax_parse(in, &found)) {
        problems.push_back(name + ": missing or not JSON");
        continue;
      }
      Level level;
      level.levelId = found.levelId;
      // Only the text is set, as BoardKey needs nothing else. Positions and the wheel stay at
      // their defaults, so this Level would not pass the board checks.
      for (auto& w : found.words) level.words.push_back({w});
      auto [it, fresh] = ids.emplace(level.levelId, name);
      if (!fresh) problems.push_back(name + ": levelId also used by " + it->second);
      if (std::string(mode) == "Progress") {
        auto [b, freshBoard] = boards.emplace(BoardKey(level), no);
        if (!freshBoard) problems.push_back(name + ": same board words as progress level " + std::to_string(b->second));
      }
    }
    // Tries the number right after the last, 6401 or 45, so that adding a level without raising
    // its constant fails here instead of leaving the level unchecked.
    EXPECT_FALSE(ReadAsset("Levels/en/" + std::string(mode) + "/Level-" + std::to_string(count + 1)))
        << mode << " has a level past its last";
  }
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// What the curve's cross-level rules look at in one level.
struct Figures {
  int wheel = 0, words = 0, rarestRank = 0;  // rarest 0: a word the list does not hold
  int Score() const { return DifficultyCurve::Score(wheel, words, rarestRank); }
};

Figures FiguresOf(const std::vector<std::string>& words) {
  Figures f;
  f.words = static_cast<int>(words.size());
  f.rarestRank = 1;
  for (const auto& w : words) {
    f.wheel = std::max(f.wheel, static_cast<int>(w.size()));
    const int rank = Ranks().Rank(w);
    if (f.rarestRank != 0) f.rarestRank = rank == 0 ? 0 : std::max(f.rarestRank, rank);
  }
  return f;
}

// levels[i] is level i + 1. A set's last level is its hardest and the next set starts easier;
// inside a set no level is harder than the next by more than the allowance.
std::vector<std::string> CurveProblems(const std::vector<Figures>& levels,
                                       const std::vector<std::pair<int, int>>& sets) {
  std::vector<std::string> problems;
  auto name = [](int no) { return "level " + std::to_string(no); };
  for (size_t k = 0; k < sets.size(); ++k) {
    auto [first, last] = sets[k];
    if (last > static_cast<int>(levels.size())) break;
    const int hardest = levels[static_cast<size_t>(last - 1)].Score();
    for (int no = first; no <= last; ++no) {
      const int score = levels[static_cast<size_t>(no - 1)].Score();
      if (score > hardest)
        problems.push_back(name(no) + " (" + std::to_string(score) + " points) is harder than its set's last, " +
                           name(last) + " (" + std::to_string(hardest) + ")");
      if (no < last) {
        const int next = levels[static_cast<size_t>(no)].Score();
        if (score > next + DifficultyCurve::kDropAllowance)
          problems.push_back(name(no) + " (" + std::to_string(score) + " points) is harder than " + name(no + 1) +
                             " (" + std::to_string(next) + ") by more than " +
                             std::to_string(DifficultyCurve::kDropAllowance));
      }
    }
    if (last < static_cast<int>(levels.size()) && levels[static_cast<size_t>(last)].Score() >= hardest)
      problems.push_back(name(last + 1) + " starts a set but is not easier than " + name(last));
  }
  return problems;
}

// Reads the board words of every progress level.
std::vector<std::vector<std::string>> ProgressBoardWords(std::vector<std::string>& problems) {
  std::vector<std::vector<std::string>> all;
  for (int no = 1; no <= kProgressLevels; ++no) {
    std::ifstream in(AssetFile("Levels/en/Progress/Level-" + std::to_string(no)));
    IdAndWords found;
    if (!in || !nlohmann::json::sax_parse(in, &found)) problems.push_back("progress " + std::to_string(no) + ": missing or not JSON");
    all.push_back(found.words);
  }
  return all;
}

TEST(LevelAssets, BoardWordsAreFamiliarAndTheLevelsFollowTheCurve) {
  std::vector<std::string> problems;
  const auto boards = ProgressBoardWords(problems);
  ASSERT_TRUE(problems.empty()) << Report(problems);
  size_t uses = 0, common = 0;
  std::vector<Figures> figures;
  for (const auto& words : boards) {
    for (const auto& w : words) {
      ++uses;
      common += Ranks().Within(w, kCommonRank) ? 1 : 0;
    }
    figures.push_back(FiguresOf(words));
  }
  ASSERT_GT(uses, 0u);
  EXPECT_GE(static_cast<double>(common) / static_cast<double>(uses), kCommonShare)
      << common << " of " << uses << " board-word uses are among the 20,000 most frequent words";
  problems = CurveProblems(figures, DifficultyCurve::LevelSets());
  EXPECT_TRUE(problems.empty()) << Report(problems);
  // The curve rises: later stretches have bigger wheels, more words and rarer rarest words.
  auto mean = [&](int first, int last, auto measure) {
    double sum = 0;
    for (int no = first; no <= last; ++no) sum += measure(figures[static_cast<size_t>(no - 1)]);
    return sum / (last - first + 1);
  };
  const std::pair<int, int> stretches[] = {{1, 40}, {41, 500}, {501, 2000}, {2001, 4000}, {4001, 6400}};
  for (size_t i = 1; i < std::size(stretches); ++i) {
    auto [a0, a1] = stretches[i - 1];
    auto [b0, b1] = stretches[i];
    EXPECT_GE(mean(b0, b1, [](const Figures& f) { return f.wheel; }), mean(a0, a1, [](const Figures& f) { return f.wheel; }));
    EXPECT_GT(mean(b0, b1, [](const Figures& f) { return f.words; }), mean(a0, a1, [](const Figures& f) { return f.words; }));
    EXPECT_GT(mean(b0, b1, [](const Figures& f) { return f.rarestRank; }),
              mean(a0, a1, [](const Figures& f) { return f.rarestRank; }))
        << "levels " << b0 << "-" << b1;
  }
}

// The vocabulary and curve checks must catch a level that breaks them.
TEST(LevelAssets, VocabularyAndCurveChecksCatchBrokenLevels) {
  auto problemsOf = [](int levelNo, const std::string& base, const std::string& crossing) {
    // `base` across, `crossing` down from the letter of `base` it starts with.
    const int x = static_cast<int>(base.find(crossing[0]));
    const std::string y = std::to_string(crossing.size() - 1);
    const std::string json = R"({"levelId":1,"levelNo":)" + std::to_string(levelNo) +
                             R"(,"words":[{"word":")" + base + R"(","startPosition":{"x":0,"y":)" + y +
                             R"(},"direction":0},{"word":")" + crossing + R"(","startPosition":{"x":)" +
                             std::to_string(x) + R"(,"y":)" + y + R"(},"direction":1}],"otherWords":[]})";
    std::vector<std::string> problems;
    Level level = Parse(nlohmann::ordered_json::parse(json), problems);
    CheckWords(level, problems);
    LevelPlan plan;
    plan.wheel = static_cast<int>(base.size()), plan.words = 2, plan.commonRank = levelNo <= kEarlyLevels ? kEarlyRank : kCommonRank;
    CheckPlan(level, plan, levelNo <= kEarlyLevels, problems);
    return Report(problems);
  };
  for (const char* base : {"tears", "theme", "street", "create"}) ASSERT_LT(Ranks().Rank(base), kEarlyRank) << base;
  const struct {
    int levelNo;
    const char* base;
    const char* crossing;
    const char* problem;
  } cases[] = {
      {3, "tears", "art", ""},                          // common words
      {3, "tears", "rate", ""},
      {3, "theme", "thee", "archaic"},                  // archaic, though the list ranks it high
      {3, "street", "ester", "not among the 40,000"},   // a real word, too rare for any board
      {3, "create", "eater", "not among the 10,000"},   // fine later, not in the first 500 levels
      {900, "create", "eater", ""},
  };
  for (const auto& c : cases) {
    if (std::string(c.crossing) == "eater") {
      ASSERT_GT(Ranks().Rank("eater"), kEarlyRank);
      ASSERT_LE(Ranks().Rank("eater"), kCommonRank);
    }
    const std::string report = problemsOf(c.levelNo, c.base, c.crossing);
    if (*c.problem) EXPECT_NE(report.find(c.problem), std::string::npos) << c.crossing << ": " << report;
    else EXPECT_EQ(report, "") << c.crossing;
  }

  // Curve: two sets of three levels. Scores are 4 a letter past three, 1 a word, the rank band.
  const std::vector<std::pair<int, int>> sets{{1, 3}, {4, 6}};
  auto f = [](int wheel, int words, int rank) { return Figures{wheel, words, rank}; };
  const std::vector<Figures> good{f(4, 3, 100), f(4, 4, 100), f(5, 4, 100), f(4, 3, 100), f(4, 4, 9000), f(5, 5, 100)};
  EXPECT_TRUE(CurveProblems(good, sets).empty()) << Report(CurveProblems(good, sets));
  const struct {
    const char* name;
    size_t index;
    Figures figures;
    const char* problem;
  } broken[] = {
      {"the next set starts as hard as the last one ended", 3, f(5, 4, 100), "not easier"},
      {"a level harder than its set's last", 1, f(5, 5, 100), "harder than its set's last"},
      {"a drop of more than the allowance inside a set", 0, f(4, 4, 30000), "by more than"},
  };
  for (const auto& b : broken) {
    auto levels = good;
    levels[b.index] = b.figures;
    const std::string report = Report(CurveProblems(levels, sets));
    EXPECT_NE(report.find(b.problem), std::string::npos) << b.name << ": " << report;
  }
}

TEST(LevelAssets, FirstLevelsTeachWithThreeLetterWheels) {
  for (int no : {1, 2}) {
    // Collected but not reported here; the slices already fail on problems in these levels.
    std::vector<std::string> problems;
    Level level = CheckLevel("Progress", no, problems);
    EXPECT_EQ(level.wheel.size(), 3u) << "level " << no;
    EXPECT_GE(level.words.size(), 2u) << "level " << no;
    EXPECT_LE(level.words.size(), 3u) << "level " << no;
  }
  // Later levels offer bigger wheels and more words.
  std::vector<std::string> problems;
  Level early = CheckLevel("Progress", 10, problems), late = CheckLevel("Progress", kProgressLevels, problems);
  EXPECT_GT(late.wheel.size(), early.wheel.size());
  EXPECT_GT(late.words.size(), early.words.size());
}

// The checks themselves must catch broken boards, or the test above proves nothing.
TEST(LevelAssets, CheckCatchesBrokenBoards) {
  // Runs the same steps in the same order as CheckLevel, on text instead of an asset file and
  // without the checks of the level's number and id.
  auto problemsOf = [](const char* text) {
    std::vector<std::string> problems;
    Level level = Parse(nlohmann::ordered_json::parse(text), problems);
    CheckWords(level, problems);
    CheckBoard(level, problems);
    return problems;
  };
  // "cat" lies across at y 2, and "act" runs down from its a at (1, 2) to (1, 0). The smallest x
  // and y are therefore 0, and "tac" can be spelled from the three-letter wheel.
  const char* good =
      R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":2},"direction":0},)"
      R"({"word":"act","startPosition":{"x":1,"y":2},"direction":1}],"otherWords":["tac"]})";
  EXPECT_TRUE(problemsOf(good).empty()) << Report(problemsOf(good));
  struct Case {
    const char* name;
    const char* json;
  } cases[] = {
      {"letters disagree at the crossing",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":2},"direction":0},)"
       R"({"word":"tac","startPosition":{"x":1,"y":2},"direction":1}],"otherWords":[]})"},
      {"side by side words make stray runs",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":1},"direction":0},)"
       R"({"word":"act","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":[]})"},
      {"words that do not touch",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":0},"direction":0},)"
       R"({"word":"act","startPosition":{"x":5,"y":3},"direction":1}],"otherWords":[]})"},
      {"an extra word on the board",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":2},"direction":0},)"
       R"({"word":"act","startPosition":{"x":1,"y":2},"direction":1}],"otherWords":["cat"]})"},
      {"a word the wheel cannot spell",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":0,"y":2},"direction":0},)"
       R"({"word":"act","startPosition":{"x":1,"y":2},"direction":1}],"otherWords":["cab"]})"},
      {"a board not starting at zero",
       R"({"levelId":1,"levelNo":1,"words":[{"word":"cat","startPosition":{"x":1,"y":3},"direction":0},)"
       R"({"word":"act","startPosition":{"x":2,"y":3},"direction":1}],"otherWords":[]})"},
  };
  // Asks for some problem, not an exact count, because one fault can set off several: the side by
  // side words give three stray down runs and also an unconnected word.
  for (const auto& c : cases) EXPECT_FALSE(problemsOf(c.json).empty()) << c.name;

  // Words the generator excludes, on the board or among the extra words of a board "tears" x "eat".
  // A word the spelling dictionary rejects ("ates") may be an extra word, never a board word.
  struct Excluded {
    const char* boardWord;  // crosses "tears" at its 'a', running down
    const char* extraWord;
    const char* problem;    // empty: no problem
  } excluded[] = {
      {"eat", "arse", "blocklist"},
      {"eat", "est", "abbreviation"},
      {"arse", "tea", "blocklist"},
      {"ates", "tea", "spelling dictionary"},
      {"eat", "ates", ""},
  };
  for (const auto& e : excluded) {
    const std::string cross(e.boardWord);
    // The down word shares its first letter with "tears", so its column follows from that letter:
    // "arse" goes to x 2 and "eat" to x 1. A new case must begin with a or e, or the crossing
    // letters would disagree.
    const int x = cross[0] == 'a' ? 2 : 1;  // "tears": e at 1, a at 2
    // The down word has to end at y 0 for the board to start there: "eat" begins at y 2 and "arse"
    // at y 3, and "tears" lies across at the same height.
    const std::string y = std::to_string(cross.size() - 1);
    const std::string json = R"({"levelId":1,"levelNo":1,"words":[{"word":"tears","startPosition":{"x":0,"y":)" + y +
                             R"(},"direction":0},{"word":")" + cross + R"(","startPosition":{"x":)" + std::to_string(x) +
                             R"(,"y":)" + y + R"(},"direction":1}],"otherWords":[")" + e.extraWord + R"("]})";
    const auto problems = problemsOf(json.c_str());
    // An exact count, which shows that the excluded word is the only thing wrong with the board.
    // An empty problem text expects none.
    EXPECT_EQ(problems.size(), *e.problem ? 1u : 0u) << e.boardWord << " " << e.extraWord << "\n" << Report(problems);
    // Searching for an empty text succeeds at position 0, so the case without a problem passes
    // here too.
    EXPECT_NE(Report(problems).find(e.problem), std::string::npos) << Report(problems);
  }
}

}  // namespace
}  // namespace lexiloop::content
