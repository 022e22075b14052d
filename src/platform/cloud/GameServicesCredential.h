#pragma once

#include <string>

namespace lexiloop {

// Proof of a game-services sign-in, made from the server auth code the platform hands out.
struct GameServicesCredential {
    static constexpr const char* PROVIDER_ID = "gameservices";
    std::string serverAuthCode;
};

}  // namespace lexiloop
