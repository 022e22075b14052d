#pragma once
// Reads the committed assets by their load paths, for the content checks.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lexiloop::content {

inline std::filesystem::path AssetFile(const std::string& assetPath) {
  return std::filesystem::path(LEXILOOP_SOURCE_ASSETS) / (assetPath + ".json");
}

// Absent when the file is missing or is not JSON.
inline std::optional<nlohmann::ordered_json> ReadAsset(const std::string& assetPath) {
  std::ifstream in(AssetFile(assetPath));
  if (!in) return std::nullopt;
  auto json = nlohmann::ordered_json::parse(in, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

inline std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace lexiloop::content
