#pragma once
// Finds the font files for the game's faces: paths given by the caller or by the settings
// LEXILOOP_FONT / LEXILOOP_FONT_BOLD (environment) win; otherwise fontconfig is asked for the
// rounded house face (Comfortaa) and then DejaVu Sans. Fonts are installed system packages,
// never files of the repo.

#include <string>
#include <vector>

#include "platform/render/FontStyle.h"

namespace lexiloop {

class FontLibrary {
public:
    struct Paths {
        std::string regular;
        std::string bold;
    };

    // Empty fields of `overrides` are looked up.
    explicit FontLibrary(Paths overrides = {});

    // Empty when no usable font exists on this machine.
    const std::string& PathFor(FontStyle style) const;
    // The wide-coverage face (DejaVu Sans) for characters the main face lacks; empty if none.
    const std::string& FallbackPathFor(FontStyle style) const;
    // The files to try, in order, for the main face: PathFor, then the packaged faces (Comfortaa,
    // DejaVu Sans) as fontconfig found them, each once; for when a file cannot be opened.
    std::vector<std::string> CandidatesFor(FontStyle style) const;

    // First installed file of `family` with `style`, through fontconfig; empty if none matches.
    static std::string Find(const std::string& family, FontStyle style);

private:
    Paths paths_;
    Paths fallback_;
    std::vector<Paths> packaged_;
};

}  // namespace lexiloop
