#include "WordRanks.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace lexiloop {

bool WordRanks::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the word ranks " + path +
            " (written by lexiloop-levelgen --import-ranks from the word-frequency package)";
    return false;
  }
  ranks_.clear();
  std::string line;
  int rank = 0;
  while (std::getline(in, line)) {
    ++rank;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) ranks_.emplace(line, rank);
  }
  if (ranks_.empty()) {
    error = "no word in " + path;
    return false;
  }
  return true;
}

bool WordRanks::Import(const std::string& indexJsonPath, const std::string& outPath, int kept,
                       std::string& error, const std::function<bool(std::string_view)>& boardCandidate) {
  std::ifstream in(indexJsonPath);
  if (!in) {
    error = "cannot read " + indexJsonPath + " (bash tools/levelgen/word-frequency/install.sh installs it)";
    return false;
  }
  auto list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_array() || list.empty()) {
    error = indexJsonPath + " is not a list of {word, count} entries";
    return false;
  }
  std::string text;
  std::set<std::string> seen;
  long long lastCount = -1;
  int n = 0;
  for (const auto& entry : list) {
    if (n == kept) break;
    if (!entry.is_object() || !entry.contains("word") || !entry["word"].is_string() ||
        !entry.contains("count") || !entry["count"].is_number_integer()) {
      error = indexJsonPath + ": entry " + std::to_string(n + 1) + " is not {word, count}";
      return false;
    }
    const long long count = entry["count"].get<long long>();
    if (lastCount >= 0 && count > lastCount) {
      error = indexJsonPath + ": entry " + std::to_string(n + 1) + " is more frequent than the one before it";
      return false;
    }
    lastCount = count;
    std::string word = entry["word"].get<std::string>();
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.find_first_of("\r\n") != std::string::npos) word.clear();
    if (!word.empty() && !seen.insert(word).second) word.clear();
    if (!word.empty() && boardCandidate && !boardCandidate(word)) word.clear();
    text += word + "\n";
    ++n;
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    error = "cannot write " + outPath;
    return false;
  }
  return true;
}

int WordRanks::Rank(std::string_view word) const {
  auto it = ranks_.find(std::string(word));
  return it == ranks_.end() ? 0 : it->second;
}

}  // namespace lexiloop
