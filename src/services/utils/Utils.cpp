/*
 * Converts stored timestamps, words time spans for countdowns, passes clipboard and link requests
 * to installed handlers, and shifts drawing order within a node's subtree. The handlers are plain
 * pointers kept in this file, and a null one makes its request fail with a warning. The countdown
 * formatters share small helpers and differ in how many units they show.
 */
#include "services/utils/Utils.h"

#include <cstdlib>
#include <limits>

#include "platform/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "services/utils/TimeUtil.h"

namespace lexiloop {

namespace {

IClipboard* clipboard = nullptr;
IUrlOpener* urlOpener = nullptr;

// Drops the sign, so a component of -5 prints as 5.
std::string Num(int value) { return std::to_string(std::abs(value)); }

// "N days " / "1 day " / "" for the worded forms.
bool AppendUnit(std::string& out, int value, const char* plural, const char* singular) {
    // Zero and negative values add nothing and return false, which tells the caller that the unit
    // was left out.
    if (value > 1) {
        out += std::to_string(value) + plural;
        return true;
    }
    if (value == 1) {
        out += std::string("1") + singular;
        return true;
    }
    return false;
}

void AppendSeconds(std::string& out, int seconds) { out += std::to_string(seconds) + (seconds > 1 ? " secs" : " sec"); }

}  // namespace

DateTime Utils::GetZeroDate() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

DateTime Utils::UnixTimeStampToDateTime(double seconds) { return GetZeroDate().AddSeconds(seconds); }

std::int32_t Utils::DateTimeToUnixTimeStamp(const DateTime& dt) {
    // Integer division cuts towards zero, so 1.9 seconds gives 1. The 64-bit result is clamped
    // before it is narrowed.
    const std::int64_t whole = (dt - GetZeroDate()).Ticks() / TimeSpan::TicksPerSecond;
    if (whole > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (whole < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

std::string Utils::TimeSpanToPrettyVeryShort(const TimeSpan& s) {
    // Totals choose the format while the components fill it: 90 minutes is under 24 hours but over
    // 60 minutes, so it prints "1h 30m".
    if (s.TotalHours() >= 24) return Num(s.Days()) + "d " + Num(s.Hours()) + "h";
    if (s.TotalMinutes() >= 60) return Num(s.Hours()) + "h " + Num(s.Minutes()) + "m";
    if (s.TotalSeconds() >= 60) return Num(s.Minutes()) + "m " + Num(s.Seconds()) + "s";
    return Num(s.Seconds()) + "s";
}

std::string Utils::TimeSpanToPrettyShort(const TimeSpan& s) {
    if (s.TotalHours() >= 24) return Num(s.Days()) + "d " + Num(s.Hours()) + "h " + Num(s.Minutes()) + "m";
    if (s.TotalMinutes() >= 60) return Num(s.Hours()) + "h " + Num(s.Minutes()) + "m " + Num(s.Seconds()) + "s";
    if (s.TotalSeconds() >= 60) return Num(s.Minutes()) + "m " + Num(s.Seconds()) + "s";
    return Num(s.Seconds()) + "s";
}

std::string Utils::TimeSpanToPrettyDetailedShort(const TimeSpan& s) {
    std::string out;
    // Stops once two units have been written. One day, no hours and five minutes gives days and
    // minutes without seconds, while five minutes and seven seconds gives "5 mins 7 secs".
    bool larger = AppendUnit(out, s.Days(), " days ", " day ");
    if (AppendUnit(out, s.Hours(), " hrs ", " hr ")) {
        if (larger) return out;
        larger = true;
    }
    if (AppendUnit(out, s.Minutes(), " mins ", " min ") && larger) return out;
    AppendSeconds(out, s.Seconds());
    return out;
}

std::string Utils::TimeSpanToPrettyDetailedLong(const TimeSpan& s) {
    // Units at zero are left out but seconds are always written, so exactly one hour reads "1 hr 0
    // sec".
    std::string out;
    AppendUnit(out, s.Days(), " days ", " day ");
    AppendUnit(out, s.Hours(), " hrs ", " hr ");
    AppendUnit(out, s.Minutes(), " mins ", " min ");
    AppendSeconds(out, s.Seconds());
    return out;
}

bool Utils::CopyToClipboard(std::string_view text) {
    // A clipboard that refuses the text is reported the same way as a missing one.
    if (clipboard && clipboard->SetText(text)) return true;
    Log::Warning("[Utils] The clipboard is not available");
    return false;
}

void Utils::SetClipboard(IClipboard* c) { clipboard = c; }

bool Utils::OpenURL(std::string_view url) {
    if (urlOpener && urlOpener->Open(url)) return true;
    Log::Warning("[Utils] Could not open a link");
    return false;
}

void Utils::SetUrlOpener(IUrlOpener* opener) { urlOpener = opener; }

Random& Utils::rng() {
    // Seeded once, from whichever clock is in use at the first call; installing another clock
    // later does not reseed it.
    static Random generator(TimeUtil::Clock().TickCountMs());
    return generator;
}

namespace {

bool Lifts(const Renderable* part) {
    return dynamic_cast<const Sprite*>(part) || dynamic_cast<const TextMesh*>(part);
}

}  // namespace

void Utils::IncreaseSortings(Node& node, int amount) {
    // The node's own parts are raised here and again in the pass below: with an amount of 10, an
    // order of 3 becomes 23 on the node and 13 on a child.
    for (const auto& behaviour : node.behaviours())
        if (auto* part = dynamic_cast<Renderable*>(behaviour.get()); part && Lifts(part)) part->sortingOrder += amount;
    std::vector<Renderable*> parts;
    node.CollectKind(kKindRenderable, parts, true);
    for (Renderable* part : parts)
        if (Lifts(part)) part->sortingOrder += amount;
}

}  // namespace lexiloop
