/*
 * Looks up font files once, in the constructor, and afterwards answers from the stored paths. For
 * each style Resolve tries the given path, then the known families in order through fontconfig.
 * The fallback and packaged faces are looked up separately, so they are available even when a
 * given path wins. An empty string stands for not found throughout, and CandidatesFor leaves such
 * entries out.
 */
#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/Log.h"

namespace lexiloop {

namespace {

// The order is the order of preference, and the constructor takes entry 1 as the fallback face.
const char* const FAMILIES[] = {"Comfortaa", "DejaVu Sans"};

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A private configuration, destroyed after use: the shared default one is never freed.
class FcSession {
public:
    FcSession() : config_(FcInitLoadConfigAndFonts()) {}
    ~FcSession() {
        if (config_) FcConfigDestroy(config_);
    }
    FcSession(const FcSession&) = delete;
    FcSession& operator=(const FcSession&) = delete;

    std::string Find(const std::string& family, FontStyle style) const;

private:
    // Owned by this object, hence no copying; null when the configuration could not be loaded, in
    // which case Find returns an empty path.
    FcConfig* config_;
};

std::string Resolve(const FcSession& fc, const std::string& given, FontStyle style) {
    if (!given.empty()) {
        // Opening the file is the test for a given path. One that cannot be opened is logged and
        // the search goes on, so a mistyped setting does not leave the game without text.
        if (std::ifstream(given)) return given;
        Log::Warning(std::string("[FontLibrary] Font file ") + given + " not found; looking for an installed one");
    }
    for (const char* family : FAMILIES) {
        std::string path = fc.Find(family, style);
        if (!path.empty()) return path;
    }
    Log::Warning("[FontLibrary] No font found; text will not be drawn");
    return {};
}

}  // namespace

FontLibrary::FontLibrary(Paths overrides) {
    // The environment is read only for a field the caller left empty, so the caller's path wins.
    if (overrides.regular.empty())
        if (const char* env = std::getenv("LEXILOOP_FONT")) overrides.regular = env;
    if (overrides.bold.empty())
        if (const char* env = std::getenv("LEXILOOP_FONT_BOLD")) overrides.bold = env;
    // One session serves all the lookups below, because creating one loads the configuration and
    // the font list.
    const FcSession fc;
    paths_.regular = Resolve(fc, overrides.regular, FontStyle::Regular);
    paths_.bold = Resolve(fc, overrides.bold, FontStyle::Bold);
    fallback_.regular = fc.Find(FAMILIES[1], FontStyle::Regular);
    fallback_.bold = fc.Find(FAMILIES[1], FontStyle::Bold);
    for (const char* family : FAMILIES) packaged_.push_back({fc.Find(family, FontStyle::Regular), fc.Find(family, FontStyle::Bold)});
}

const std::string& FontLibrary::PathFor(FontStyle style) const {
    return style == FontStyle::Bold ? paths_.bold : paths_.regular;
}

const std::string& FontLibrary::FallbackPathFor(FontStyle style) const {
    return style == FontStyle::Bold ? fallback_.bold : fallback_.regular;
}

std::vector<std::string> FontLibrary::CandidatesFor(FontStyle style) const {
    std::vector<std::string> out;
    auto add = [&](const std::string& path) {
        // The main face is often one of the packaged files as well, and this keeps it from being
        // tried twice. The list is short enough for a linear search.
        if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    };
    add(PathFor(style));
    for (const Paths& faces : packaged_) add(style == FontStyle::Bold ? faces.bold : faces.regular);
    return out;
}

std::string FontLibrary::Find(const std::string& family, FontStyle style) { return FcSession().Find(family, style); }

std::string FcSession::Find(const std::string& family, FontStyle style) const {
    if (!config_) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, style == FontStyle::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        // fontconfig always answers with something; only take the family that was asked for.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // Copied while the match is alive, because file points into memory that
            // FcPatternDestroy frees.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace lexiloop
