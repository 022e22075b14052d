/*
 * Lists the achievement ids as compile-time strings, each spelled exactly like its constant.
 * AchievementReporterManager compares reported ids by their text, so two constants with equal text
 * would count as one achievement.
 */
#pragma once

namespace lexiloop {

// Game-services achievement ids (configuration; the local provider uses the names themselves).
struct AchievementIds {
    // The twelve level ids step unevenly: 10, 25, 50, 100 and 500, then every thousand from 1000
    // to 7000. The thresholds exist here only as part of the text, so code that reports an id has
    // to apply the matching number itself.
    static constexpr const char* achievement_complete_level_10 = "achievement_complete_level_10";
    static constexpr const char* achievement_complete_level_25 = "achievement_complete_level_25";
    static constexpr const char* achievement_complete_level_50 = "achievement_complete_level_50";
    static constexpr const char* achievement_complete_level_100 = "achievement_complete_level_100";
    static constexpr const char* achievement_complete_level_500 = "achievement_complete_level_500";
    static constexpr const char* achievement_complete_level_1000 = "achievement_complete_level_1000";
    static constexpr const char* achievement_complete_level_2000 = "achievement_complete_level_2000";
    static constexpr const char* achievement_complete_level_3000 = "achievement_complete_level_3000";
    static constexpr const char* achievement_complete_level_4000 = "achievement_complete_level_4000";
    static constexpr const char* achievement_complete_level_5000 = "achievement_complete_level_5000";
    static constexpr const char* achievement_complete_level_6000 = "achievement_complete_level_6000";
    static constexpr const char* achievement_complete_level_7000 = "achievement_complete_level_7000";
    // Each of the five wisdom ids stands for ten times the amount of the one before, from 50 up to
    // 500000.
    static constexpr const char* achievement_reach_50_wisdom = "achievement_reach_50_wisdom";
    static constexpr const char* achievement_reach_500_wisdom = "achievement_reach_500_wisdom";
    static constexpr const char* achievement_reach_5000_wisdom = "achievement_reach_5000_wisdom";
    static constexpr const char* achievement_reach_50000_wisdom = "achievement_reach_50000_wisdom";
    static constexpr const char* achievement_reach_500000_wisdom = "achievement_reach_500000_wisdom";
    // The last two ids name a deed and carry no threshold in their text.
    static constexpr const char* achievement_extra_word_hunter = "achievement_extra_word_hunter";
    static constexpr const char* achievement_complete_a_daily_puzzle = "achievement_complete_a_daily_puzzle";
};

}  // namespace lexiloop
