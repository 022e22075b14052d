/*
 * Checks the order of the visible popups by playing short scripts of shows and hides and spelling
 * the resulting slots as letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/popups/VisiblePopupSet.h"

namespace lexiloop {
namespace {

// Popups are only compared by address here; a few distinct addresses stand in for them.
Popup* P(int i) {
    static char slots[8];
    return reinterpret_cast<Popup*>(&slots[i]);
}

std::string Order(const VisiblePopupSet& set) {
    std::string order;
    for (Popup* p : set.ToList())
        for (int i = 0; i < 8; ++i)
            if (p == P(i)) order += static_cast<char>('A' + i);
    return order;
}

TEST(VisiblePopupSet, AnAddedPopupTakesTheSlotMostRecentlyFreed) {
    struct Case {
        const char* name;
        const char* ops;  // +X shows X, -X hides X
        const char* order;
        // The popup in the last slot, not the newest one: in "ADC" D came last, but C is active.
        char active;
    };
    // In "+A+B+C-A-B+D+E" A frees slot 0, then B slot 1, so D takes 1 and E takes 0, giving "EDC".
    // An emptied set forgets its free slots, or "+A+B-A-B+C+D" would give "DC".
    const Case cases[] = {
        {"showing order", "+A+B+C", "ABC", 'C'},
        {"top hidden", "+A+B+C-C", "AB", 'B'},
        {"middle freed, new popup stands there", "+A+B+C-B+D", "ADC", 'C'},
        {"two freed, the later first", "+A+B+C-A-B+D+E", "EDC", 'C'},
        {"added twice stays once", "+A+B+A", "AB", 'B'},
        {"emptied set starts afresh", "+A+B-A-B+C+D", "CD", 'D'},
        {"removing an absent one changes nothing", "+A-B+C", "AC", 'C'},
    };
    for (const Case& c : cases) {
        VisiblePopupSet set;
        // Each step is a sign and a letter, so scripts take no spaces, and the eight slots limit
        // letters to A through H.
        for (const char* op = c.ops; *op; op += 2) {
            if (op[0] == '+') set.Add(P(op[1] - 'A'));
            else set.Remove(P(op[1] - 'A'));
        }
        EXPECT_EQ(Order(set), c.order) << c.name;
        EXPECT_EQ(set.Last(), P(c.active - 'A')) << c.name;
        EXPECT_EQ(set.size(), std::string(c.order).size()) << c.name;
    }
}

}  // namespace
}  // namespace lexiloop
