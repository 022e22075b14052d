#pragma once
// The --screenshot mode: renders one frame off screen (no display needed) after the asked
// seconds of game time and writes it as PNG. Until the game's screens are in the engine, the
// engine runs a demo scene of tiles, text and gradients (DemoScene).
#include <filesystem>
#include <iosfwd>

namespace lexiloop {

class Screenshot {
public:
    // 0 when written; 1 (with a message on `err`) when it could not be rendered or written.
    static int Run(const std::filesystem::path& file, double afterSeconds, int width, int height, std::ostream& out,
                   std::ostream& err);
};

}  // namespace lexiloop
