#pragma once

namespace lexiloop {

// How a game-services sign-in ended.
enum class SignInStatus {
    Success,
    Canceled,
    InternalError,
};

}  // namespace lexiloop
