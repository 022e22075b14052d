// lexiloop-levelchart: draws the difficulty curve of the committed progress levels (their wheel
// letters, board words, longest word and rarest word's rank by the generator's word ranks) as a
// PNG chart, for the generator's README.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "CurveChart.h"
#include "DifficultyCurve.h"
#include "WordRanks.h"

int main(int argc, char** argv) {
  CLI::App app{"Draws the difficulty curve of the committed progress levels as a PNG chart"};
  std::string assets = LEXILOOP_SOURCE_ASSETS;
  std::string ranksPath = std::string(LEXILOOP_LEVELGEN_DATA) + "/word-ranks.txt";
  std::string out = std::string(LEXILOOP_LEVELGEN_DATA) + "/difficulty-curve.png";  // beside the generator README
  app.add_option("--assets", assets, "asset folder to read the levels from")->capture_default_str();
  app.add_option("--ranks", ranksPath, "the word ranks the generator used")->capture_default_str();
  app.add_option("--out", out, "the PNG to write")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::string error;
  lexiloop::WordRanks ranks;
  if (!ranks.Load(ranksPath, error)) {
    std::cerr << "lexiloop-levelchart: " << error << "\n";
    return 1;
  }
  std::vector<lexiloop::LevelMeasures> levels;
  for (int no = 1; no <= lexiloop::DifficultyCurve::kProgressLevels; ++no) {
    const std::string path = assets + "/Levels/en/Progress/Level-" + std::to_string(no) + ".json";
    std::ifstream in(path);
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!in || json.is_discarded() || !json.contains("words") || !json["words"].is_array()) {
      std::cerr << "lexiloop-levelchart: cannot read " << path << "\n";
      return 1;
    }
    lexiloop::LevelMeasures m;
    m.rarestRank = 1;
    for (const auto& w : json["words"]) {
      const std::string word = w.value("word", "");
      m.longest = std::max(m.longest, static_cast<int>(word.size()));
      const int rank = ranks.Rank(word);
      if (m.rarestRank != 0) m.rarestRank = rank == 0 ? 0 : std::max(m.rarestRank, rank);
      ++m.words;
    }
    // The wheel holds the letters of the level's longest word, extra words included.
    m.wheel = m.longest;
    if (json.contains("otherWords") && json["otherWords"].is_array())
      for (const auto& w : json["otherWords"])
        if (w.is_string()) m.wheel = std::max(m.wheel, static_cast<int>(w.get<std::string>().size()));
    levels.push_back(m);
  }
  if (!lexiloop::CurveChart::Write(levels, lexiloop::DifficultyCurve::LevelSets(), out, error)) {
    std::cerr << "lexiloop-levelchart: " << error << "\n";
    return 1;
  }
  std::cerr << "lexiloop-levelchart: wrote " << out << "\n";
  return 0;
}
