#pragma once
// Small stateless helpers shared by screens and timed features: stored timestamps, countdown
// texts, the clipboard, opening links and the list shuffles. The process-wide generator `rng` is made on first
// use and seeded from the clock's millisecond tick count.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IClipboard.h"
#include "platform/IUrlOpener.h"
#include "platform/time/DateTime.h"
#include "services/utils/Random.h"

namespace lexiloop {

class Node;

class Utils {
public:
    // 1970-01-01 00:00:00, kind UTC.
    static DateTime GetZeroDate();
    // Zero date plus `seconds`, rounded to the millisecond, kind UTC.
    static DateTime UnixTimeStampToDateTime(double seconds);
    // The stored form: whole seconds of (dt - zero date), fraction dropped, kinds ignored;
    // clamped to the 32-bit range instead of wrapping.
    static std::int32_t DateTimeToUnixTimeStamp(const DateTime& dt);

    static std::string TimeSpanToPrettyVeryShort(const TimeSpan& span);
    static std::string TimeSpanToPrettyShort(const TimeSpan& span);
    static std::string TimeSpanToPrettyDetailedShort(const TimeSpan& span);
    static std::string TimeSpanToPrettyDetailedLong(const TimeSpan& span);

    // False (and a logged warning) when there is no clipboard to take it.
    static bool CopyToClipboard(std::string_view text);
    // Not owned; the Game installs the platform's clipboard and clears it on teardown.
    static void SetClipboard(IClipboard* clipboard);
    // Hands the address to the desktop's handler; false (and a logged warning) when nothing took it.
    static bool OpenURL(std::string_view url);
    // Not owned; installed and cleared by the Game like the clipboard.
    static void SetUrlOpener(IUrlOpener* opener);

    static Random& rng();

    // Moves a subtree in drawing order: the node's own sprite and world text by twice `amount`,
    // every other sprite and world text below it (inactive ones too) by `amount`, so the same
    // call with -amount puts every order back. Lines and UI widgets are left alone.
    static void IncreaseSortings(Node& node, int amount);

    // Copying Fisher-Yates: the input stays as it was.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        return ShuffleWith(list, rng());
    }
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list, std::int32_t seed) {
        Random generator(seed);
        return ShuffleWith(list, generator);
    }
    template <class T>
    static std::vector<T> ShuffleWith(const std::vector<T>& list, Random& generator) {
        std::vector<T> out(list);
        auto k = static_cast<std::int32_t>(out.size());
        while (k > 1) {
            const std::int32_t j = generator.Next(k);
            --k;
            std::swap(out[static_cast<std::size_t>(j)], out[static_cast<std::size_t>(k)]);
        }
        return out;
    }
};

}  // namespace lexiloop
