#include "platform/render/WindowGeometry.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"
#include "platform/storage/PrivateFolders.h"

namespace lexiloop {

namespace {

constexpr int MAX_OFFSET = 65536;  // a position further out is no place on any desktop

bool SideOk(int v) { return v >= WindowGeometry::MIN_SIDE && v <= WindowGeometry::MAX_SIDE; }
bool PositionOk(int v) { return v > -MAX_OFFSET && v < MAX_OFFSET; }

}  // namespace

std::optional<WindowPlacement> WindowGeometry::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened is passed over without a log line; only unusable contents are
    // reported.
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    WindowPlacement p;
    int x = 0, y = 0, full = 0;
    // All five numbers must parse and both sides must lie within 100 to 16384, or the whole line
    // is refused.
    if (!(words >> p.width >> p.height >> x >> y >> full) || !SideOk(p.width) || !SideOk(p.height)) {
        Log::Warning("[WindowGeometry] Ignoring " + file.string() + ": not a window geometry");
        return std::nullopt;
    }
    // Both coordinates are taken or neither. "540 960 70000 20 0" keeps its size but opens
    // centred, because 70000 is out of range.
    if (PositionOk(x) && PositionOk(y)) {
        p.x = x;
        p.y = y;
    }
    p.fullscreen = full == 1;
    return p;
}

bool WindowGeometry::Save(const std::filesystem::path& file, const WindowPlacement& p) {
    std::error_code ec;
    std::string folderError;
    if (!PrivateFolders::Make(file.parent_path(), folderError)) {
        Log::Warning("[WindowGeometry] Cannot keep the window's place: " + folderError);
        return false;
    }
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << p.width << ' ' << p.height << ' ' << p.x.value_or(0) << ' ' << p.y.value_or(0) << ' '
            << (p.fullscreen ? 1 : 0) << '\n';
        if (!out.flush()) {
            Log::Warning("[WindowGeometry] Cannot write " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);  // a crash mid-write leaves the old geometry
    if (ec) Log::Warning("[WindowGeometry] Cannot write " + file.string() + ": " + ec.message());
    return !ec;
}

std::optional<WindowPlacement> WindowGeometry::Of(IRenderer& renderer, const WindowPlacement& before) {
    SDL_Window* window = nullptr;
    if (auto* sdl = dynamic_cast<SdlRenderer*>(&renderer)) window = sdl->Window();
    else if (auto* software = dynamic_cast<SoftwareWindow*>(&renderer)) window = software->Window();
    if (!window) return std::nullopt;
    WindowPlacement p = before;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // SDL's desktop fullscreen flag includes this bit, so both kinds of fullscreen are recognised.
    p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // The size and place of a minimised or maximised window are not the ones to restore either, so
    // those of `before` stay.
    if (p.fullscreen || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return p;
    int x = 0, y = 0;
    SDL_GetWindowSize(window, &p.width, &p.height);
    SDL_GetWindowPosition(window, &x, &y);
    p.x = x;
    p.y = y;
    return p;
}

}  // namespace lexiloop
