// lexiloop-levelgen: writes the progress levels, daily puzzles, chapter collection, quest
// definitions and the level words' definitions into the asset folder, and lays out word sets for
// the layout comparison.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "ChapterCatalogue.h"
#include "CrosswordLayout.h"
#include "DefinitionAsset.h"
#include "DefinitionBuilder.h"
#include "LevelGenerator.h"
#include "LevelJson.h"
#include "QuestCatalogue.h"
#include "SpellingDictionary.h"
#include "WordLists.h"
#include "WordNet.h"
#include "WordRanks.h"

namespace fs = std::filesystem;
using lexiloop::GeneratedLevel;
using lexiloop::LevelGenerator;
using Clock = std::chrono::steady_clock;

namespace {

// The widest wheel the difficulty curve plans, and so the longest board word.
constexpr std::size_t kLongestBoardWord = 8;

// The steady clock only moves forward, so a change of the system time cannot distort the result.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Leaves a file that already holds the text alone, so a regeneration that changes nothing
// touches nothing.
bool WriteFile(const fs::path& path, const std::string& text) {
  {
    // Binary mode compares the exact bytes, without newline translation. The inner scope closes
    // this stream before the same path is opened for writing.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == text) return true;
    }
  }
  std::error_code ec;
  // The error code overload does not throw on failure. A folder that could not be made shows up
  // below, when the output stream fails to open.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the check after it also catches errors that appear only then,
  // such as a full disk.
  out.close();
  if (!out) {
    std::cerr << "lexiloop-levelgen: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// Stops at the first failed write and leaves the files already written in place. The name comes
// from levelNo, as in Levels/en/Daily/Level-3.json, so numbers must be unique within a mode.
bool WriteLevels(const fs::path& assets, const std::string& mode, const std::vector<GeneratedLevel>& levels) {
  for (const auto& level : levels) {
    fs::path path = assets / "Levels" / "en" / mode / ("Level-" + std::to_string(level.levelNo) + ".json");
    if (!WriteFile(path, lexiloop::LevelJson::ToJson(level).dump() + "\n")) return false;
  }
  return true;
}

// Figures per stretch of the curve: wheel size, board words, board area, crossings, and how
// common the board words are (shares of uses among the 10,000 / 20,000 / 40,000 most frequent).
void PrintStats(const lexiloop::WordRanks& ranks, const std::vector<GeneratedLevel>& progress,
                const std::vector<GeneratedLevel>& daily) {
  std::printf("%-11s %6s %6s %6s %6s %7s %7s %7s %7s\n", "levels", "wheel", "words", "area", "cross", "10k%",
              "20k%", "40k%", "extras");
  std::map<size_t, int> wheels;
  std::set<std::string> distinct;
  auto report = [&](const std::string& name, auto begin, auto end) {
    double n = 0, wheel = 0, words = 0, area = 0, crossings = 0, extras = 0;
    double within[3] = {0, 0, 0};
    for (auto it = begin; it != end; ++it) {
      n += 1;
      size_t longest = 0, cells = 0;
      int maxX = 0, maxY = 0;
      for (const auto& w : it->words) {
        longest = std::max(longest, w.word.size());
        cells += w.word.size();
        maxX = std::max(maxX, w.x + (w.direction == 0 ? static_cast<int>(w.word.size()) - 1 : 0));
        maxY = std::max(maxY, w.y);
        within[0] += ranks.Within(w.word, 10000) ? 1 : 0;
        within[1] += ranks.Within(w.word, 20000) ? 1 : 0;
        within[2] += ranks.Within(w.word, 40000) ? 1 : 0;
      }
      std::set<std::pair<int, int>> cellsSeen;
      for (const auto& w : it->words)
        for (int i = 0; i < static_cast<int>(w.word.size()); ++i)
          cellsSeen.insert(w.direction == 0 ? std::make_pair(w.x + i, w.y) : std::make_pair(w.x, w.y - i));
      crossings += static_cast<double>(cells - cellsSeen.size());
      wheel += static_cast<double>(longest);
      words += static_cast<double>(it->words.size());
      area += (maxX + 1) * (maxY + 1);
      extras += static_cast<double>(it->otherWords.size());
    }
    std::printf("%-11s %6.2f %6.2f %6.1f %6.2f %7.2f %7.2f %7.2f %7.1f\n", name.c_str(), wheel / n, words / n,
                area / n, crossings / n, 100.0 * within[0] / words, 100.0 * within[1] / words,
                100.0 * within[2] / words, extras / n);
  };
  for (auto [first, last] : {std::pair{1, 40}, std::pair{41, 500}, std::pair{501, 2000}, std::pair{2001, 4000},
                             std::pair{4001, 6400}})
    report(std::to_string(first) + "-" + std::to_string(last), progress.begin() + first - 1, progress.begin() + last);
  report("1-6400", progress.begin(), progress.end());
  for (const auto& level : progress) {
    size_t longest = 0;
    for (const auto& w : level.words) longest = std::max(longest, w.word.size()), distinct.insert(w.word);
    ++wheels[longest];
  }
  std::printf("progress: %zu distinct board words; levels by wheel size:", distinct.size());
  for (auto [size, count] : wheels) std::printf(" %zu: %d", size, count);
  std::printf("\n");
  report("daily", daily.begin(), daily.end());
}

// Word sets for the comparison: the candidate words of evenly spread progress levels, up to
// eight each, in the order our generator would try them.
nlohmann::json WordSets(const LevelGenerator& generator, const std::vector<GeneratedLevel>& progress, int count) {
  nlohmann::json sets = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing spreads the picks evenly: with 6400 levels and 200 sets the step
    // is 32, which picks levels 1, 33, 65 and so on.
    const auto& level = progress[static_cast<size_t>(i) * progress.size() / static_cast<size_t>(count)];
    // The first placed word uses the whole wheel, so sorting its letters gives back the wheel's
    // key. A later word could be shorter and would give a smaller wheel.
    auto words = generator.CandidateWords(lexiloop::WordLists::Key(level.words.front().word),
                                          static_cast<uint32_t>(level.levelNo));
    // The whole-wheel word comes first and the rest run from longest to shortest, so the cut drops
    // the shortest words.
    if (words.size() > 8) words.resize(8);
    sets.push_back(words);
  }
  return sets;
}

// Lays out each set with our layout and prints the placements and the time each took.
int LayoutSets(const std::string& file, int cap, int attempts) {
  // A file that cannot be opened needs no check of its own: parsing the failed stream throws, and
  // the handler below reports it.
  std::ifstream in(file);
  nlohmann::json sets;
  try {
    in >> sets;
  } catch (const std::exception& e) {
    std::cerr << "lexiloop-levelgen: cannot read word sets from " << file << ": " << e.what() << "\n";
    return 1;
  }
  nlohmann::json results = nlohmann::json::array();
  for (const auto& set : sets) {
    // The time covers reading the words out of the JSON and the whole search over attempts, but
    // not building the result.
    auto start = Clock::now();
    auto layout = lexiloop::CrosswordLayout::Best(set.get<std::vector<std::string>>(), cap, cap, attempts);
    double ms = Seconds(start) * 1000.0;
    nlohmann::json words = nlohmann::json::array();
    for (const auto& p : layout.Words())
      words.push_back({{"word", p.word}, {"x", p.x}, {"y", p.y}, {"direction", p.direction}});
    results.push_back({{"words", std::move(words)}, {"ms", ms}});
  }
  // Results go to standard output as a single line, while errors go to standard error, so another
  // program can read the output directly.
  std::cout << results.dump() << "\n";
  return 0;
}

// The definition cards of every board and extra word of the levels; prints the share of each
// kind that has one.
bool WriteDefinitions(const fs::path& assets, const std::string& wordNetFolder, const std::string& dataFolder,
                      const lexiloop::WordLists& lists,
                      const std::vector<GeneratedLevel>& progress, const std::vector<GeneratedLevel>& daily,
                      std::string& error) {
  lexiloop::WordNet wordNet;
  if (!wordNet.Open(wordNetFolder, error)) return false;
  lexiloop::DefinitionBuilder builder(wordNet, [&](std::string_view w) { return lists.IsBlocked(w); });
  if (!builder.LoadFunctionWords(dataFolder + "/function-words.txt", error)) return false;
  std::unordered_set<std::string> blocklist;
  if (!lexiloop::WordLists::ReadWordFile(dataFolder + "/blocklist.txt", blocklist, error)) return false;
  std::vector<std::string> sortedBlocklist(blocklist.begin(), blocklist.end());
  std::sort(sortedBlocklist.begin(), sortedBlocklist.end());
  builder.SetTextBlocklist(sortedBlocklist);
  std::set<std::string> board, extra;
  for (const auto* levels : {&progress, &daily})
    for (const auto& level : *levels) {
      for (const auto& w : level.words) board.insert(w.word);
      for (const auto& w : level.otherWords) extra.insert(w);
    }
  std::vector<lexiloop::WordDefinition> definitions;
  std::set<std::string> defined;
  for (const auto* words : {&board, &extra})
    for (const auto& word : *words) {
      if (defined.count(word)) continue;
      if (auto definition = builder.Build(word)) {
        defined.insert(word);
        definitions.push_back(std::move(*definition));
      }
    }
  auto share = [&](const std::set<std::string>& words) {
    size_t n = 0;
    for (const auto& w : words) n += defined.count(w);
    return words.empty() ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(words.size());
  };
  std::fprintf(stderr, "lexiloop-levelgen: definitions for %.2f %% of %zu board words and %.2f %% of %zu extra words\n",
         share(board), board.size(), share(extra), extra.size());
  auto files = lexiloop::DefinitionAsset::Write(std::move(definitions));
  if (!WriteFile(assets / "Definitions" / "Words.txt", files.words) ||
    !WriteFile(assets / "Definitions" / "Senses.txt", files.senses)) {
    error = "cannot write the definitions";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes Lexiloop's level, chapter, quest and definition assets from Debian's word lists and WordNet"};
  std::string assets = LEXILOOP_SOURCE_ASSETS;
  std::string dict = "/usr/share/dict";
  std::string hunspell = lexiloop::SpellingDictionary::kDefaultFolder;
  std::string data = LEXILOOP_LEVELGEN_DATA;
  std::string wordNet = lexiloop::WordNet::kDefaultFolder;
  std::string ranksPath;  // default: word-ranks.txt in the --data folder
  std::string writeSets, layoutSets, importRanks;
  int cap = 40;
  int attempts = 32;
  bool stats = false;
  app.add_option("--assets", assets, "asset folder to write into")->capture_default_str();
  app.add_option("--dict", dict, "folder of the american-english word lists")->capture_default_str();
  app.add_option("--hunspell", hunspell, "folder of en_US.aff and en_US.dic, the spelling dictionary every board word must pass")
      ->capture_default_str();
  app.add_option("--data", data, "folder of blocklist.txt, abbreviations.txt, unfamiliar.txt and function-words.txt")
      ->capture_default_str();
  app.add_option("--wordnet", wordNet, "folder of the WordNet 3.0 database the definitions come from")
      ->capture_default_str();
  app.add_option("--ranks", ranksPath, "the word ranks board words are chosen by (default: word-ranks.txt in --data)");
  app.add_option("--import-ranks", importRanks,
                 "only write the --ranks file from this index.json of the word-frequency package");
  app.add_flag("--stats", stats, "print the difficulty curve by stretch and the shares of common words");
  app.add_option("--write-sets", writeSets, "also write 200 word sets for the layout comparison");
  app.add_option("--layout-sets", layoutSets, "only lay out the word sets of this file and print the results");
  app.add_option("--cap", cap, "largest board side for --layout-sets (40 is no real cap)")
      ->check(CLI::Range(2, 40))
      ->capture_default_str();
  app.add_option("--attempts", attempts, "word orders tried per set for --layout-sets")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  if (ranksPath.empty()) ranksPath = data + "/word-ranks.txt";

  if (!layoutSets.empty()) return LayoutSets(layoutSets, cap, attempts);
  std::string error;
  if (!importRanks.empty()) {
    // Board words come from the small list and are no longer than the widest wheel.
    std::unordered_set<std::string> boardList;
    auto boardCandidate = [&](std::string_view w) {
      return w.size() <= kLongestBoardWord && boardList.count(std::string(w)) > 0;
    };
    if (lexiloop::WordLists::ReadWordFile(dict + "/american-english-small", boardList, error) &&
        lexiloop::WordRanks::Import(importRanks, ranksPath, lexiloop::WordRanks::kKept, error, boardCandidate))
      return 0;
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }

  auto start = Clock::now();
  lexiloop::WordRanks ranks;
  std::unordered_set<std::string> unfamiliar;
  if (!ranks.Load(ranksPath, error) || !lexiloop::WordLists::ReadWordFile(data + "/unfamiliar.txt", unfamiliar, error)) {
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }
  lexiloop::SpellingDictionary spelling;
  if (!spelling.Open(hunspell, lexiloop::SpellingDictionary::kDefaultName, error)) {
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }
  lexiloop::WordLists lists;
  if (!lists.Load(dict + "/american-english-small",
                  {dict + "/american-english", dict + "/american-english-large"},
                  data + "/blocklist.txt", data + "/abbreviations.txt",
                  [&](std::string_view w) {
                    return ranks.Within(w, lexiloop::WordRanks::kKept) && !unfamiliar.count(std::string(w)) &&
                           spelling.Accepts(w);
                  },
                  error)) {
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }
  double loadTime = Seconds(start);
  LevelGenerator generator(lists, ranks);
  std::vector<GeneratedLevel> progress, daily;
  if (!generator.Generate(progress, daily, error)) {
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }
  double generateTime = Seconds(start) - loadTime;

  fs::path root(assets);
  auto chapters = lexiloop::ChapterCatalogue::Build(LevelGenerator::kProgressLevels);
  if (chapters.empty()) {
    std::cerr << "lexiloop-levelgen: the chapter sizes do not add up to " << LevelGenerator::kProgressLevels << "\n";
    return 1;
  }
  if (!WriteLevels(root, "Progress", progress) || !WriteLevels(root, "Daily", daily) ||
      !WriteFile(root / "Chapters" / "ChapterCollection.json", chapters.dump(2) + "\n") ||
      !WriteFile(root / "QuestDefinitions.json", lexiloop::QuestCatalogue::Build().dump(2) + "\n"))
    return 1;
  if (!WriteDefinitions(root, wordNet, data, lists, progress, daily, error)) {
    std::cerr << "lexiloop-levelgen: " << error << "\n";
    return 1;
  }
  if (!writeSets.empty() && !WriteFile(writeSets, WordSets(generator, progress, 200).dump() + "\n")) return 1;

  std::fprintf(stderr, "lexiloop-levelgen: %zu progress levels and %zu daily puzzles; lists read in %.2f s, "
               "levels built in %.2f s, %.2f s in all\n",
               progress.size(), daily.size(), loadTime, generateTime, Seconds(start));
  if (stats) PrintStats(ranks, progress, daily);
  return 0;
}
