#pragma once
// The faces the game draws text with, and how a line is placed against its anchor point.

namespace lexiloop {

enum class FontStyle { Regular = 0, Bold = 1 };

// Horizontal placement of a line relative to DrawText's position; the position is always the
// top of the line box (ascent above the baseline, descent below).
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

}  // namespace lexiloop
