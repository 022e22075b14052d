#pragma once
// The --screenshot mode: runs the game off screen (no display needed) from its start-up for the
// asked seconds of game time, draws that frame and writes it as PNG.
#include <filesystem>
#include <iosfwd>

namespace lexiloop {

class Game;

class Screenshot {
public:
    // 0 when written; 1 (with a message on `err`) when it could not be rendered or written.
    // The game must have been built over an offscreen renderer.
    static int Run(Game& game, const std::filesystem::path& file, double afterSeconds, std::ostream& out,
                   std::ostream& err);
};

}  // namespace lexiloop
