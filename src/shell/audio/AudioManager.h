#pragma once

#include <string_view>

#include "platform/engine/NodeTemplate.h"

namespace lexiloop {

class Engine;
class IAudio;
class IPreferences;
class Node;

// Plays the one-shot effects: each sound takes a player from the object pool and gives it back
// when it has finished, so sounds overlap freely. Obeys the "Sound" switch. Owns its players'
// root node; engine, audio and preferences are borrowed.
class AudioManager {
public:
    static AudioManager* Instance;

    static constexpr std::string_view selection1 = "selection1";
    static constexpr std::string_view selection2 = "selection2";
    static constexpr std::string_view selection3 = "selection3";
    static constexpr std::string_view selection4 = "selection4";
    static constexpr std::string_view selection5 = "selection5";
    static constexpr std::string_view selection6 = "selection6";
    static constexpr std::string_view selection7 = "selection7";
    static constexpr std::string_view selection8 = "selection8";
    static constexpr std::string_view selection9 = "selection9";
    static constexpr std::string_view selection10 = "selection10";
    static constexpr std::string_view wordFound = "wordFound";
    static constexpr std::string_view otherFound = "otherFound";
    static constexpr std::string_view wordAlreadyFound = "wordAlreadyFound";
    static constexpr std::string_view wordNotFound = "wordNotFound";
    static constexpr std::string_view success = "success";
    static constexpr std::string_view levelIntro = "levelIntro";
    static constexpr std::string_view hint = "hint";
    static constexpr std::string_view popupOpen = "popupOpen";
    static constexpr std::string_view popupClose = "popupClose";
    static constexpr std::string_view coinTweenStart = "coinTweenStart";
    static constexpr std::string_view coinTweenEnd = "coinTweenEnd";
    static constexpr std::string_view shuffle = "shuffle";
    static constexpr std::string_view reward = "reward";
    static constexpr std::string_view bgTransition = "bgTransition";
    static constexpr std::string_view hintReminder = "hintReminder";
    static constexpr std::string_view giftReveal = "giftReveal";

    AudioManager(Engine& engine, IAudio& audio, const IPreferences& preferences);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    void PlaySound(std::string_view clip);
    // Stages 1 to 9 rise in pitch; any other stage plays the last one.
    void PlaySelectionSound(int stage);

    // Players sounding now (taken from the pool and not yet back).
    size_t ActivePlayerCount() const;
    const NodeTemplate& audioPlayerTemplate() const { return template_; }

private:
    Engine& engine_;
    const IPreferences& preferences_;
    NodeTemplate template_;
    Node* root_ = nullptr;
};

}  // namespace lexiloop
