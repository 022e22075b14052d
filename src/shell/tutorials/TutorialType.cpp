/*
 * Names tutorial types through a switch without a default, so compilers can warn when an
 * enumerator has no name.
 */
#include "shell/tutorials/TutorialType.h"

namespace lexiloop {

std::string ToString(TutorialType type) {
    switch (type) {
        case TutorialType::Swipe: return "Swipe";
        case TutorialType::Hint: return "Hint";
        case TutorialType::Dart: return "Dart";
        case TutorialType::MultipleHint: return "MultipleHint";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace lexiloop
