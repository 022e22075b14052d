#include "platform/render/TtfFonts.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/render/Utf8.h"
#include "platform/Log.h"

namespace lexiloop {

namespace {

constexpr int EXACT_UP_TO = 24;    // below this every integer size is its own font
constexpr double LADDER_STEP = 1.06;  // above it, sizes 6 % apart share one

}  // namespace

TtfFonts::TtfFonts(FontLibrary library) : library_(std::move(library)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("[TtfFonts] ") + std::string(TTF_GetError()));
}

TtfFonts::~TtfFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

int TtfFonts::SnapSize(float pixelSize) {
    if (!(pixelSize > 1.0f)) return 1;
    if (pixelSize <= EXACT_UP_TO + 0.5f) return static_cast<int>(std::lround(pixelSize));
    const double k = std::round(std::log(pixelSize / EXACT_UP_TO) / std::log(LADDER_STEP));
    return static_cast<int>(std::lround(EXACT_UP_TO * std::pow(LADDER_STEP, k)));
}

TTF_Font* TtfFonts::Font(FontStyle style, int snappedSize) {
    auto key = std::make_pair(style, snappedSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& path = library_.PathFor(style);
    if (ttfReady_ && !path.empty()) {
        font = TTF_OpenFont(path.c_str(), snappedSize);
        if (!font) Log::Error(std::string("[TtfFonts] Cannot open ") + path + ": " + std::string(TTF_GetError()));
        else TTF_SetFontKerning(font, 1);
    }
    fonts_[key] = font;
    return font;
}

std::vector<float> TtfFonts::Advances(FontStyle style, float pixelSize, std::string_view utf8) {
    const int size = SnapSize(pixelSize);
    TTF_Font* font = Font(style, size);
    if (!font) return fallback_.Advances(style, pixelSize, utf8);
    const float scale = pixelSize / static_cast<float>(size);
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    std::vector<float> out(cps.size(), 0.0f);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advance = 0;
        if (TTF_GlyphMetrics32(font, cps[i], nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        out[i] = advance * scale;
        if (i > 0) out[i - 1] += TTF_GetFontKerningSizeGlyphs32(font, cps[i - 1], cps[i]) * scale;
    }
    return out;
}

float TtfFonts::LineHeight(FontStyle style, float pixelSize) {
    const int size = SnapSize(pixelSize);
    TTF_Font* font = Font(style, size);
    if (!font) return fallback_.LineHeight(style, pixelSize);
    return TTF_FontLineSkip(font) * pixelSize / static_cast<float>(size);
}

float TtfFonts::Ascent(FontStyle style, float pixelSize) {
    const int size = SnapSize(pixelSize);
    TTF_Font* font = Font(style, size);
    if (!font) return fallback_.Ascent(style, pixelSize);
    return TTF_FontAscent(font) * pixelSize / static_cast<float>(size);
}

}  // namespace lexiloop
