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
    for (auto& [key, opened] : fonts_)
        if (opened.font) TTF_CloseFont(opened.font);
    if (ttfReady_) TTF_Quit();
}

int TtfFonts::SnapSize(float pixelSize) {
    // Written as a negated test so that NaN also ends up at size 1.
    if (!(pixelSize > 1.0f)) return 1;
    if (pixelSize <= EXACT_UP_TO + 0.5f) return static_cast<int>(std::lround(pixelSize));
    // Rounds to the nearest rung, counted in powers of 1.06 from 24. For 40 px,
    // log(40/24)/log(1.06) is about 8.77, so rung 9 is taken, 24 * 1.06^9 is about 40.5, and the
    // font opens at 41.
    const double k = std::round(std::log(pixelSize / EXACT_UP_TO) / std::log(LADDER_STEP));
    return static_cast<int>(std::lround(EXACT_UP_TO * std::pow(LADDER_STEP, k)));
}

TTF_Font* TtfFonts::Open(const std::string& path, int snappedSize) {
    if (!ttfReady_ || path.empty() || unopenable_.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), snappedSize);
    if (font) {
        TTF_SetFontKerning(font, 1);
    } else {
        Log::Error("[TtfFonts] Cannot open " + path + ": " + TTF_GetError());
        // Remembered by path alone, so one failure rules the file out at every size.
        unopenable_.insert(path);
    }
    return font;
}

TTF_Font* TtfFonts::Font(FontStyle style, int snappedSize) {
    const auto key = std::make_tuple(false, style, snappedSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.usedAt = frame_;
        return it->second.font;
    }
    // A file that is there but damaged must not leave the game without text.
    TTF_Font* font = nullptr;
    for (const std::string& path : library_.CandidatesFor(style))
        if ((font = Open(path, snappedSize))) break;
    fonts_[key] = {font, frame_};
    return font;
}

TTF_Font* TtfFonts::FontFor(FontStyle style, int snappedSize, char32_t cp) {
    TTF_Font* main = Font(style, snappedSize);
    if (!main || TTF_GlyphIsProvided32(main, cp)) return main;
    const std::string& fallbackPath = library_.FallbackPathFor(style);
    if (fallbackPath.empty() || fallbackPath == library_.PathFor(style)) return main;
    const auto key = std::make_tuple(true, style, snappedSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, Opened{Open(fallbackPath, snappedSize), frame_}).first;
    it->second.usedAt = frame_;
    TTF_Font* fallback = it->second.font;
    return fallback && TTF_GlyphIsProvided32(fallback, cp) ? fallback : main;
}

std::vector<float> TtfFonts::Advances(FontStyle style, float pixelSize, std::string_view utf8) {
    const int size = SnapSize(pixelSize);
    TTF_Font* font = Font(style, size);
    if (!font) return fallback_.Advances(style, pixelSize, utf8);
    // Turns measures at the opened size into the wanted one: 40 px text measured at 41 is scaled
    // by 40/41.
    const float scale = pixelSize / static_cast<float>(size);
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    std::vector<float> out(cps.size(), 0.0f);
    TTF_Font* previous = nullptr;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const Glyph& glyph = GlyphFor(style, size, cps[i]);
        TTF_Font* f = glyph.font;
        out[i] = glyph.advance * scale;
        // Kerning belongs to a pair, so it is added to the advance of the left character. It is
        // skipped where the font changes, since a font can only kern its own glyphs.
        if (i > 0 && f == previous) out[i - 1] += TTF_GetFontKerningSizeGlyphs32(f, cps[i - 1], cps[i]) * scale;
        previous = f;
    }
    return out;
}

const TtfFonts::Glyph& TtfFonts::GlyphFor(FontStyle style, int snappedSize, char32_t cp) {
    // Style takes the top 8 bits, size the next 32 and the code point the low 24, which is enough
    // because decoded values need at most 21 bits.
    const std::uint64_t key = (static_cast<std::uint64_t>(style) << 56) |
                              (static_cast<std::uint64_t>(static_cast<std::uint32_t>(snappedSize)) << 24) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Advances has already checked that the main face opened, so the font here is not null.
    TTF_Font* font = FontFor(style, snappedSize, cp);
    int advance = 0;
    if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    return glyphs_.emplace(key, Glyph{font, advance}).first->second;
}

int TtfFonts::CloseUnused(std::uint64_t frames) {
    int closed = 0;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.usedAt <= frames) {
            ++it;
            continue;
        }
        if (TTF_Font* font = it->second.font) {
            std::erase_if(glyphs_, [font](const auto& entry) { return entry.second.font == font; });
            TTF_CloseFont(font);
            ++closed;
        }
        it = fonts_.erase(it);
    }
    return closed;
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
