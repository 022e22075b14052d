#pragma once
// Loads assets by path below one root folder: data assets are "<path>.json", other assets are
// named with their extension. A missing asset is absent; a malformed data asset is logged with
// its file and the parser's message and is absent too. Paths that leave the root are refused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonText.h"

namespace lexiloop {

class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path root);

    // The root to use when none is given: $LEXILOOP_ASSETS if set, else the installed game's
    // <exe>/../share/lexiloop/assets if it exists, else the source tree's assets/.
    static std::filesystem::path DefaultRoot();

    // "Levels/en/Progress/Level-7" -> <root>/Levels/en/Progress/Level-7.json; a file beyond
    // `limits` is refused like a malformed one.
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view path, JsonLimits limits = JsonText::ASSET) const;
    // "Audio/Theme.ogg" -> <root>/Audio/Theme.ogg
    std::optional<std::string> LoadText(std::string_view pathWithExtension) const;
    // `length` bytes from `offset` of the file (fewer at its end); absent when missing or when
    // `offset` lies past its end. For large assets read a piece at a time.
    std::optional<std::string> LoadTextRange(std::string_view pathWithExtension, std::uint64_t offset,
                                             std::uint64_t length) const;
    // The size in bytes; absent when missing.
    std::optional<std::uint64_t> Size(std::string_view pathWithExtension) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view pathWithExtension) const;
    // The file behind a path (for libraries that open files themselves); absent if missing.
    std::optional<std::filesystem::path> Locate(std::string_view pathWithExtension) const;

    // Serves `contents` for the path instead of the file (tests that need one odd asset).
    void AddOverride(std::string pathWithExtension, std::string contents);

    const std::filesystem::path& Root() const { return root_; }

private:
    std::optional<std::filesystem::path> Resolve(std::string_view pathWithExtension) const;

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace lexiloop
