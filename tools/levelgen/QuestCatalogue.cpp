#include "QuestCatalogue.h"

#include <string>
#include <vector>

#include "core/data/QuestType.h"

namespace lexiloop {
namespace {

// The game's own numbering, so the written types can never drift from what it reads.
using enum QuestType;

struct Chain {
  QuestType type;
  const char* title;
  const char* one;    // description for a goal of 1, "%" is the goal
  const char* many;   // description for larger goals
  std::vector<int> goals;
  // Ids of quests the chain's first step waits for, by (type, step) of earlier chains.
  std::vector<std::pair<QuestType, int>> after;
};

const std::vector<Chain>& Chains() {
  static const std::vector<Chain> chains{
      {FindXWords, "Word Finder", "Find % word", "Find % words on the boards", {100, 500, 1500, 4000, 10000}, {}},
      {ReachXLevel, "Explorer", "Reach level %", "Reach level %", {75, 150, 300, 600, 1200, 2500, 4000, 6400}, {}},
      {FindXExtraWords, "Bonus Seeker", "Find % extra word", "Find % extra words", {25, 100, 300, 800}, {}},
      {ReachXWisdom, "Sage", "Collect % wisdom", "Collect % wisdom", {250, 1000, 3000, 8000, 20000},
       {{FindXWords, 0}}},
      {FinishXDailyPuzzles, "Daily Player", "Finish % daily puzzle", "Finish % daily puzzles", {3, 10, 30, 100}, {}},
      {UseXHints, "Hint Taker", "Use % hint", "Use % hints", {5, 25, 75}, {}},
      {UseXDarts, "Sharpshooter", "Use % dart", "Use % darts", {3, 15, 50}, {{UseXHints, 0}}},
      {UseXMultipleHints, "Big Helper", "Use % multiple hint", "Use % multiple hints", {2, 10, 30},
       {{UseXDarts, 0}}},
      {WatchXAds, "Supporter", "Watch % video", "Watch % videos for coins", {3, 10, 25}, {}},
      {FinishWordFindEventXTimes, "Candy Collector", "Win all three gifts of a Sweet Words event",
       "Win all three gifts in % Sweet Words events", {1, 3, 10}, {{ReachXLevel, 1}}},
      {FinishLevelFinishEventXTimes, "Flower Picker", "Win all three gifts of a Full Bloom event",
       "Win all three gifts in % Full Bloom events", {1, 3, 10}, {{ReachXLevel, 1}}},
      {FinishHintUseEventXTimes, "Gem Hunter", "Win all three gifts of a Hidden Gems event",
       "Win all three gifts in % Hidden Gems events", {1, 3, 10}, {{ReachXLevel, 1}, {UseXHints, 0}}},
      {CompleteXQuests, "Quest Master", "Complete % quest", "Complete % quests", {5, 15, 30}, {}},
  };
  return chains;
}

// Later steps of a chain pay more; the first steps are quick wins.
constexpr int kRewards[] = {50, 100, 150, 250, 400, 600, 800, 1000};

const char* kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

std::string Fill(const char* text, int goal) {
  std::string s(text);
  auto at = s.find('%');
  if (at != std::string::npos) s.replace(at, 1, std::to_string(goal));
  return s;
}

}  // namespace

nlohmann::ordered_json QuestCatalogue::Build() {
  // Ids are numbered by chain and step: chain c, step k has id 100 * (c + 1) + k + 1.
  auto idOf = [](size_t chain, size_t step) { return static_cast<int>(100 * (chain + 1) + step + 1); };
  auto chainOf = [](QuestType type) {
    for (size_t c = 0; c < Chains().size(); ++c)
      if (Chains()[c].type == type) return c;
    return Chains().size();
  };
  nlohmann::ordered_json definitions = nlohmann::ordered_json::array();
  for (size_t c = 0; c < Chains().size(); ++c) {
    const Chain& chain = Chains()[c];
    for (size_t k = 0; k < chain.goals.size(); ++k) {
      int goal = chain.goals[k];
      nlohmann::ordered_json deps = nlohmann::ordered_json::array();
      if (k > 0) {
        deps.push_back(idOf(c, k - 1));
      } else {
        for (const auto& [type, step] : chain.after) deps.push_back(idOf(chainOf(type), static_cast<size_t>(step)));
      }
      nlohmann::ordered_json q;
      q["id"] = idOf(c, k);
      q["type"] = static_cast<int>(chain.type);
      q["goal"] = goal;
      q["dependencies"] = std::move(deps);
      q["coinReward"] = kRewards[k];
      q["title"] = std::string(chain.title) + " " + kNumerals[k];
      q["description"] = Fill(goal == 1 ? chain.one : chain.many, goal);
      definitions.push_back(std::move(q));
    }
  }
  return {{"definitions", std::move(definitions)}};
}

}  // namespace lexiloop
