// The quest definitions must be claimable in some order: unique ids, dependencies that name
// existing quests without cycles, and every quest type present.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "content/AssetFiles.h"
#include "features/quests/QuestDefinitionCollection.h"

namespace lexiloop::content {
namespace {

const std::vector<std::string> kFields{"id", "type", "goal", "dependencies", "coinReward", "title", "description"};
constexpr int kQuestTypes = 13;

TEST(QuestDefinitions, EveryQuestCanBeReachedAndPays) {
  auto json = ReadAsset("QuestDefinitions");
  ASSERT_TRUE(json) << "QuestDefinitions is missing or not JSON";
  ASSERT_EQ(Keys(*json), std::vector<std::string>{"definitions"});
  std::map<int, std::vector<int>> deps;
  std::map<int, nlohmann::ordered_json> byId;
  std::set<int> types;
  for (const auto& q : (*json)["definitions"]) {
    ASSERT_EQ(Keys(q), kFields);
    int id = q["id"].get<int>();
    EXPECT_TRUE(byId.emplace(id, q).second) << "quest id " << id << " repeats";
    types.insert(q["type"].get<int>());
    EXPECT_GT(q["goal"].get<int>(), 0) << id;
    EXPECT_GT(q["coinReward"].get<int>(), 0) << id;
    EXPECT_FALSE(q["title"].get<std::string>().empty()) << id;
    EXPECT_FALSE(q["description"].get<std::string>().empty()) << id;
    deps[id] = q["dependencies"].get<std::vector<int>>();
  }
  // The game reads the same definitions, member for member.
  std::string error;
  auto loaded = QuestDefinitionCollection::FromJson(*json, error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->definitions.size(), byId.size());
  for (const auto& d : loaded->definitions) {
    const auto& q = byId[d.id];
    EXPECT_EQ(static_cast<int>(d.type), q["type"].get<int>()) << d.id;
    EXPECT_EQ(d.goal, q["goal"].get<int>()) << d.id;
    EXPECT_EQ(d.dependencies, q["dependencies"].get<std::vector<int>>()) << d.id;
    EXPECT_EQ(d.coinReward, q["coinReward"].get<int>()) << d.id;
    EXPECT_EQ(d.title, q["title"].get<std::string>()) << d.id;
    EXPECT_EQ(d.description, q["description"].get<std::string>()) << d.id;
  }

  EXPECT_EQ(types.size(), static_cast<size_t>(kQuestTypes));
  EXPECT_EQ(*types.begin(), 0);
  EXPECT_EQ(*types.rbegin(), kQuestTypes - 1);
  EXPECT_GE(byId.size(), 40u);
  EXPECT_LE(byId.size(), 60u);

  // 0 unvisited, 1 on the current path, 2 done: meeting a quest on the path is a cycle.
  std::map<int, int> mark;
  std::function<bool(int)> acyclic = [&](int id) {
    if (mark[id] == 1) return false;
    if (mark[id] == 2) return true;
    mark[id] = 1;
    for (int d : deps[id])
      if (byId.count(d) && !acyclic(d)) return false;
    mark[id] = 2;
    return true;
  };
  for (const auto& [id, list] : deps) {
    for (int d : list) {
      ASSERT_TRUE(byId.count(d)) << "quest " << id << " depends on missing quest " << d;
      // A later step of the same kind asks for more and pays at least as much.
      if (byId[d]["type"] == byId[id]["type"]) {
        EXPECT_GT(byId[id]["goal"].get<int>(), byId[d]["goal"].get<int>()) << id;
        EXPECT_GE(byId[id]["coinReward"].get<int>(), byId[d]["coinReward"].get<int>()) << id;
      }
    }
    EXPECT_TRUE(acyclic(id)) << "quest " << id << " depends on itself through a cycle";
  }
}

}  // namespace
}  // namespace lexiloop::content
