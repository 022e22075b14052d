#pragma once
// The buttons a script or the bot presses by the field name the screens give them
// ("PlayButton", "rewardClaimButton"); a popup's fields by "PopupName.fieldName"
// ("QuitConfirmationUI.YesButton"), the popup named by its node as the state answer lists it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class Game;
class Popup;

class TapTargets {
public:
    struct Target {
        Button* button = nullptr;  // null while its screen is not built
        const Popup* popup = nullptr;  // a popup's field is pressed only while the popup is up
        // Where in the widget's rectangle the press lands (0..1 from its bottom left): its middle,
        // unless that is covered by what it surrounds (the dimmed area around a panel).
        Vector2 aim{0.5f, 0.5f};
    };

    // nullopt when no screen has a field of that name.
    static std::optional<Target> Find(Game& game, const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace lexiloop
