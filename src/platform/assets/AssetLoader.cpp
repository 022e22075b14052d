#include "platform/assets/AssetLoader.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace lexiloop {

namespace {

// Relative, forward slashes, no empty, "." or ".." parts: an asset path names a file below the root.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, the length, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// An empty file gives an empty string, not an absent one, since after the copy only the input's
// bad bit counts as failure.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

}  // namespace

AssetLoader::AssetLoader(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetLoader::DefaultRoot() {
    // An empty variable counts as unset; a set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("LEXILOOP_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two levels up from the executable, so /usr/bin/game leads to /usr/share/lexiloop/assets.
        const auto installed = exe.parent_path().parent_path() / "share" / "lexiloop" / "assets";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return LEXILOOP_SOURCE_ASSETS;
}

std::optional<std::filesystem::path> AssetLoader::Resolve(std::string_view path) const {
    if (!IsSafeAssetPath(path)) {
        Log::Error("[AssetLoader] Refused asset path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    return root_ / std::filesystem::path(std::string(path));
}

std::optional<std::filesystem::path> AssetLoader::Locate(std::string_view path) const {
    auto file = Resolve(path);
    std::error_code ec;
    // A folder counts as absent, and with the error code a failed lookup reads as absent too
    // instead of throwing.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::optional<std::string> AssetLoader::LoadText(std::string_view path) const {
    if (const auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) Log::Error("[AssetLoader] Cannot read " + file->string());
    return text;
}

std::optional<std::string> AssetLoader::LoadTextRange(std::string_view path, std::uint64_t offset,
                                                      std::uint64_t length) const {
    if (const auto it = overrides_.find(path); it != overrides_.end()) {
        if (offset > it->second.size()) return std::nullopt;
        return it->second.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    if (!in || offset > size) return std::nullopt;
    std::string text(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) {
        Log::Error("[AssetLoader] Cannot read " + file->string());
        return std::nullopt;
    }
    return text;
}

std::optional<std::uint64_t> AssetLoader::Size(std::string_view path) const {
    if (const auto it = overrides_.find(path); it != overrides_.end()) return it->second.size();
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) return std::nullopt;
    return size;
}

std::optional<std::vector<std::uint8_t>> AssetLoader::LoadBytes(std::string_view path) const {
    const auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::ordered_json> AssetLoader::LoadJson(std::string_view path, JsonLimits limits) const {
    if (path.empty() || path.back() == '/') {  // would name a hidden ".json" file
        Log::Error("[AssetLoader] Refused asset path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // Overrides are looked up under this longer name, so one for a data asset must be added with
    // its ".json".
    const std::string withExtension = std::string(path) + ".json";
    const auto text = LoadText(withExtension);
    if (!text) return std::nullopt;
    std::string error;
    auto json = JsonText::Parse(*text, limits, error);
    if (!json) Log::Error("[AssetLoader] Malformed asset " + (root_ / withExtension).string() + ": " + error);
    return json;
}

void AssetLoader::AddOverride(std::string path, std::string contents) {
    overrides_.insert_or_assign(std::move(path), std::move(contents));
}

}  // namespace lexiloop
