#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/WindowGeometry.h"

namespace lexiloop {

WindowPlacement WindowFit::Fit(const WindowPlacement& wanted, const Area& usable, const Frame& frame) {
    const int roomWidth = usable.width - frame.left - frame.right;
    const int roomHeight = usable.height - frame.top - frame.bottom;
    if (wanted.fullscreen || roomWidth < WindowGeometry::MIN_SIDE || roomHeight < WindowGeometry::MIN_SIDE ||
        wanted.width <= 0 || wanted.height <= 0)
        return wanted;
    WindowPlacement fitted = wanted;
    if (wanted.width > roomWidth || wanted.height > roomHeight) {
        const double scale = std::min(static_cast<double>(roomWidth) / wanted.width,
                                      static_cast<double>(roomHeight) / wanted.height);
        fitted.width = std::clamp(static_cast<int>(std::lround(wanted.width * scale)), WindowGeometry::MIN_SIDE, roomWidth);
        fitted.height =
            std::clamp(static_cast<int>(std::lround(wanted.height * scale)), WindowGeometry::MIN_SIDE, roomHeight);
    }
    // The inside's top-left corner may go from the area's corner plus the frame to where the
    // frame's far side touches the area's far side.
    const int minX = usable.x + frame.left, maxX = usable.x + usable.width - frame.right - fitted.width;
    const int minY = usable.y + frame.top, maxY = usable.y + usable.height - frame.bottom - fitted.height;
    fitted.x = wanted.x ? std::clamp(*wanted.x, minX, maxX) : minX + (maxX - minX) / 2;
    fitted.y = wanted.y ? std::clamp(*wanted.y, minY, maxY) : minY + (maxY - minY) / 2;
    return fitted;
}

WindowPlacement WindowFit::Fit(const WindowPlacement& wanted, const Area& usable) {
    return Fit(wanted, usable, Frame{});
}

}  // namespace lexiloop
