#pragma once
// Where and how large a window opens: its size, and a position when one is remembered.
#include <optional>

namespace lexiloop {

struct WindowPlacement {
    int width = 540;
    int height = 960;
    std::optional<int> x, y;  // centred when absent
    bool fullscreen = false;

    static WindowPlacement Sized(int width, int height) {
        WindowPlacement p;
        p.width = width;
        p.height = height;
        return p;
    }
};

}  // namespace lexiloop
