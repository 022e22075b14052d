#pragma once
// Shared by the fuzz targets: the input as text, handed to the game the way it reads its files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The readers log every problem they meet; on stderr that would be most of the fuzzer's time.
inline void QuietLog() { Log::SetStderrEnabled(false); }

// The input parsed as the data asset at `path` would be (same loader, same limits).
inline std::optional<nlohmann::ordered_json> LoadAsAsset(std::string_view text, const char* path) {
    AssetLoader assets("/nonexistent-fuzz-assets");
    assets.AddOverride(std::string(path) + ".json", std::string(text));
    return assets.LoadJson(path);
}

// A property of the reader broke: say which, and stop so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace lexiloop::fuzz
